// The engine behind the React instance: a bundle loads, calls native methods
// whose promises settle from any thread, reports what it rendered; every
// failure to load is a load error, the engine always ends when stopped, and
// it is never one that PATH names relative to the working directory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/HResultError.h"
#include "platform/react/js/JSInstance.h"
#include "tests/support/ProcessWatch.h"

using namespace Microsoft::ReactNative;
using Kind = JSReport::Kind;

namespace {

// ExitStatus holds a raw wait status, or nothing if no engine was started. Only a normal exit with
// code 0 counts here: an engine ended by SIGKILL has a status too, but WIFEXITED is false for it.
bool EndedCleanly(JSInstance const& instance) {
  std::optional<int> status = instance.ExitStatus();
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

bool Contains(std::u16string const& text, std::u16string_view part) { return text.find(part) != std::u16string::npos; }

// Answers a default JSValue when the arguments are not an array or are too short, so a call
// without arguments still settles. For ["a"], index 0 gives "a" and index 1 gives JSValue().
JSValue Item(JSValue const& arguments, std::size_t index) {
  return arguments.Type() == JSValueType::Array && arguments.AsArray().size() > index ? arguments.AsArray()[index]
                                                                                      : JSValue();
}

// A host with one module, "Echo": "echo" resolves at once with its first
// argument, "later" resolves from another thread, "fail" rejects with an
// error record; any other method is unknown to the host.
class JSInstanceTest : public testing::Test {
 protected:
  // The JSInstance of a test is a local of its body, so it is destroyed before this runs. The
  // threads must be joined here, because destroying a joinable std::thread terminates the process.
  ~JSInstanceTest() override {
    for (std::thread& thread : threads_) thread.join();
    std::filesystem::remove_all(dir_);
  }

  // The file name is fixed, so a second call within a test replaces the earlier bundle. The
  // temporary stream closes at the end of its statement, which puts the source on disk before the
  // path is handed out.
  std::string Bundle(std::string_view source) {
    std::filesystem::path path = dir_ / "index.windows.bundle";
    std::ofstream(path) << source;
    return path.string();
  }

  // Leaves the engine and the bridge script at their defaults; tests that need others change the
  // result before they construct an instance. The invoke callback captures this fixture, which
  // therefore has to outlive the instance.
  JSInstanceSettings Settings(std::string bundlePath) {
    JSInstanceSettings settings;
    settings.bundlePath = std::move(bundlePath);
    settings.modules = {{u"Echo", {u"echo", u"later", u"fail"}}};
    settings.invoke = [this](std::u16string const& module, std::u16string const& method, JSValue const& arguments,
                             JSSettlement const& settle) {
      {
        // The lock covers only the record of the call. The "later" branch locks the same
        // non-recursive mutex again, so holding it through the branches would deadlock.
        std::lock_guard lock(mutex_);
        calls_.push_back(module + u"." + method);
      }
      if (method == u"echo") {
        // A settlement carries an array of arguments, and the promise resolves with its element:
        // [x] reaches the bundle as x.
        settle(true, JSValue::Array({Item(arguments, 0)}));
      } else if (method == u"later") {
        // The thread takes copies of settle and arguments, since both are references that need not
        // outlive this call. The lock guards threads_ while it grows.
        std::lock_guard lock(mutex_);
        threads_.emplace_back([settle, arguments] { settle(true, JSValue::Array({Item(arguments, 0)})); });
      } else if (method == u"fail") {
        settle(false, JSValue::Array({JSValue(JSValue::ObjectType{{u"code", u"-2147024891"},
                                                                  {u"message", u"Access is denied."},
                                                                  {u"userInfo", JSValue()},
                                                                  {u"nativeStackWindows", u"at Fail"}})}));
      } else {
        // Thrown rather than settled: the caller of invoke has to turn the exception into a
        // rejection, which AMethodTheHostCannotCallRejectsWithItsErrorRecord checks.
        throw Windows::Foundation::HResultError(Windows::Foundation::HResult::InvalidArg, u"No such method");
      }
    };
    return settings;
  }

  std::vector<std::u16string> Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

  // The process id and the test name keep tests apart that run at the same time in several
  // processes, as each removes its whole folder at the end.
  std::filesystem::path dir_ =
      std::filesystem::path(testing::TempDir()) / ("quorvel-js-" + std::to_string(::getpid()) + "-" +
                                                   testing::UnitTest::GetInstance()->current_test_info()->name());
  std::mutex mutex_;
  std::vector<std::u16string> calls_;
  std::vector<std::thread> threads_;

 private:
  // Present for its initialiser, which creates the folder before the test body runs. Members are
  // initialised in the order of their declaration, so this must stay below dir_.
  bool made_ = std::filesystem::create_directories(dir_);
};

}  // namespace

TEST_F(JSInstanceTest, NativeCallsSettleTheirPromisesWithTheValuesSent) {
  JSInstance instance(Settings(Bundle(R"js(
    AppRegistry.registerComponent('quorvel', () => async () => {
      const echo = NativeModules.Echo;
      const out = {};
      out.methods = Object.keys(echo);
      out.text = await echo.echo('caf\u00e9 \ud83d\udef0 \ud800');
      out.number = await echo.echo(1798360215250);
      out.status = await echo.echo({ state: 1, timestamp: 3 });
      out.later = await Promise.all([echo.later('a'), echo.later('b')]);
      try { await echo.fail(); } catch (e) {
        out.failure = { isError: e instanceof Error, keys: Object.keys(e), code: e.code, message: e.message,
                        userInfo: e.userInfo, stack: e.nativeStackWindows };
      }
      try { await echo.unknown(); } catch (e) { out.unknown = Object.keys(NativeModules.Echo).includes('unknown'); }
      try { await NativeModules.Other.echo(); } catch (e) { out.noModule = e instanceof TypeError; }
      return out;
    });
  )js")));
  instance.Render(u"quorvel");
  std::optional<JSReport> finished = instance.WaitFor(Kind::Finished);
  ASSERT_TRUE(finished) << "the component did not finish";
  JSValue const& out = finished->value;

  EXPECT_EQ(*out.Find(u"methods"), JSValue::Array({u"echo", u"later", u"fail"}));
  EXPECT_EQ(*out.Find(u"text"), JSValue(u"caf\u00e9 \U0001F6F0 " + std::u16string(1, char16_t(0xD800))));
  // Too large for 32 bits but below 2^53, so a JavaScript number holds it exactly.
  EXPECT_EQ(*out.Find(u"number"), JSValue(std::int64_t{1798360215250}));
  EXPECT_EQ(*out.Find(u"status"), JSValue(JSValue::ObjectType{{u"state", 1}, {u"timestamp", 3}}));
  // Promise.all keeps the order of its inputs, so this holds whichever of the two threads settles
  // first.
  EXPECT_EQ(*out.Find(u"later"), JSValue::Array({u"a", u"b"}));
  // The keys include "message", which is not enumerable on an ordinary Error made with a message;
  // here Object.keys must list it with the others.
  EXPECT_EQ(
      *out.Find(u"failure"),
      JSValue(JSValue::ObjectType{{u"isError", true},
                                  {u"keys", JSValue::Array({u"code", u"message", u"userInfo", u"nativeStackWindows"})},
                                  {u"code", u"-2147024891"},
                                  {u"message", u"Access is denied."},
                                  {u"userInfo", JSValue()},
                                  {u"stack", u"at Fail"}}));
  // The key is written only in the catch block, so its presence shows that the call failed, and
  // false that the method was not listed on the module.
  EXPECT_EQ(*out.Find(u"unknown"), JSValue(false));
  EXPECT_EQ(*out.Find(u"noModule"), JSValue(true));
  // Neither "Echo.unknown" nor "Other.echo" appears: a method or module that the settings do not
  // list fails inside the engine and never reaches the host.
  EXPECT_EQ(Calls(), (std::vector<std::u16string>{u"Echo.echo", u"Echo.echo", u"Echo.echo", u"Echo.later",
                                                  u"Echo.later", u"Echo.fail"}));
  EXPECT_EQ(instance.Reports().front().kind, Kind::Loaded);
  EXPECT_TRUE(instance.LoadErrors().empty());
  instance.Stop();
  EXPECT_TRUE(EndedCleanly(instance));
}

TEST_F(JSInstanceTest, AMethodTheHostCannotCallRejectsWithItsErrorRecord) {
  auto settings = Settings(Bundle(R"js(
    AppRegistry.registerComponent('quorvel', () => () =>
      NativeModules.Echo.gone().then(() => 'resolved', (e) => [Object.keys(e), e.code, e.message]));
  )js"));
  // Listing "gone" lets the bundle call it, while the callback from Settings has no branch for it
  // and throws. This failure thus comes from the host, unlike that of "unknown" in the test above.
  settings.modules = {{u"Echo", {u"gone"}}};
  JSInstance instance(std::move(settings));
  instance.Render(u"quorvel");
  std::optional<JSReport> finished = instance.WaitFor(Kind::Finished);
  ASSERT_TRUE(finished);
  // The code is the HRESULT as a signed decimal string: InvalidArg is 0x80070057, or 2147942487,
  // and less 2^32 that is -2147024809. All four keys are there although the exception was given
  // only a code and a message.
  EXPECT_EQ(finished->value, JSValue::Array({JSValue::Array({u"code", u"message", u"userInfo", u"nativeStackWindows"}),
                                             u"-2147024809", u"No such method"}));
}

TEST_F(JSInstanceTest, EachFailureToLoadIsALoadErrorAndTheEngineEnds) {
  struct Case {
    char const* name;
    char const* source;  // nullptr: no bundle file at all
    // Compared as a part of the message, so the path and the engine's own wording around it may
    // vary.
    std::u16string_view error;
  } const cases[] = {
      {"missing", nullptr, u"does not exist"},
      {"syntax", "AppRegistry.registerComponent('quorvel', () => () => {;\n", u"failed to load: SyntaxError"},
      {"throws", "throw new TypeError('no window here');", u"failed to load: TypeError: no window here"},
      {"unregistered", "AppRegistry.registerComponent('other', () => () => null);",
       u"has not registered the component \"quorvel\""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The name "absent.bundle" is one that Bundle never writes, so the missing case does not
    // depend on its place in the table.
    std::string path = c.source ? Bundle(c.source) : (dir_ / "absent.bundle").string();
    JSInstance instance(Settings(path));
    // The "unregistered" source is valid and runs without error; it fails only because this asks
    // for a component that it did not register.
    instance.Render(u"quorvel");
    std::optional<JSReport> error = instance.WaitFor(Kind::LoadError);
    ASSERT_TRUE(error);
    EXPECT_TRUE(Contains(error->message, c.error)) << Windows::Foundation::ToUtf8(error->message);
    instance.Stop();
    EXPECT_TRUE(EndedCleanly(instance));
    for (JSReport const& report : instance.Reports()) EXPECT_NE(report.kind, Kind::Rendered);
  }
  EXPECT_TRUE(Calls().empty());
}

TEST_F(JSInstanceTest, AnEngineThatCannotBeStartedIsALoadError) {
  auto noBridge = Settings(Bundle(""));
  noBridge.bridgeScript = (dir_ / "NoBridge.js").string();
  JSInstance withoutBridge(std::move(noBridge));
  // Read without Render or WaitFor, so the error has to be recorded by the time the constructor
  // returns.
  ASSERT_EQ(withoutBridge.LoadErrors().size(), 1u);
  EXPECT_TRUE(Contains(withoutBridge.LoadErrors().front(), u"bridge"));

  auto settings = Settings(Bundle("AppRegistry.registerComponent('quorvel', () => () => null);"));
  settings.engine = "quorvel-no-such-javascript-engine";
  JSInstance instance(std::move(settings));
  // Rendering without an engine must be harmless and add no second error, as the size check below
  // requires.
  instance.Render(u"quorvel");
  ASSERT_EQ(instance.LoadErrors().size(), 1u);
  EXPECT_EQ(instance.LoadErrors().front(),
            u"The JavaScript engine \"quorvel-no-such-javascript-engine\" was not found on PATH");
  instance.Stop();
  // No process was started, so there is no status at all; EndedCleanly would answer false here.
  EXPECT_FALSE(instance.ExitStatus());
}

TEST_F(JSInstanceTest, WhatTheBundlePrintsStaysOffTheChannel) {
  // The printed text has the form of a report, so if any of the four prints, three on load and one
  // in the component, reached the channel, it could be taken for a load error.
  JSInstance instance(Settings(Bundle(R"js(
    const fake = '{"type":"loadError","message":"printed"}';
    console.log(fake);
    console.info(fake);
    process.stdout.write(fake + '\n');
    AppRegistry.registerComponent('quorvel', () => () => { console.log(fake); return 'done'; });
  )js")));
  instance.Render(u"quorvel");
  std::optional<JSReport> finished = instance.WaitFor(Kind::Finished);
  ASSERT_TRUE(finished);
  EXPECT_EQ(finished->value, JSValue(u"done"));
  instance.Stop();
  std::vector<Kind> kinds;
  for (JSReport const& report : instance.Reports()) kinds.push_back(report.kind);
  // The whole sequence is compared, so an extra report of any kind fails the test, not just a
  // LoadError.
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Loaded, Kind::Rendered, Kind::Finished}));
}

TEST_F(JSInstanceTest, AFailingComponentIsReportedAndTheBundleKeepsRunning) {
  JSInstance instance(Settings(Bundle(R"js(
    AppRegistry.registerComponent('quorvel', () => async () => { throw new RangeError('bad props'); });
    AppRegistry.registerComponent('second', () => (props) => `still here, ${props.greeting}`);
  )js")));
  instance.Render(u"quorvel");
  std::optional<JSReport> error = instance.WaitFor(Kind::Error);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, u"RangeError: bad props");
  EXPECT_EQ(error->component, u"quorvel");
  instance.Render(u"second", JSValue(JSValue::ObjectType{{u"greeting", u"gr\u00fc\u00df dich"}}));
  // The failed component gave an Error and no Finished report, so the first Finished to arrive
  // belongs to "second".
  std::optional<JSReport> finished = instance.WaitFor(Kind::Finished);
  ASSERT_TRUE(finished);
  EXPECT_EQ(finished->component, u"second");
  EXPECT_EQ(finished->value, JSValue(u"still here, gr\u00fc\u00df dich"));
}

TEST_F(JSInstanceTest, StoppingEndsABundleThatKeepsTimersOrPendingCalls) {
  // Declared before the instance and so destroyed after it, as the callback writes to it by
  // reference.
  std::shared_ptr<JSSettlement> kept;
  auto settings = Settings(Bundle(R"js(
    setInterval(() => {}, 1000);
    AppRegistry.registerComponent('quorvel', () => () => { NativeModules.Echo.fail(); return 'waiting'; });
  )js"));
  settings.invoke = [&kept](std::u16string const&, std::u16string const&, JSValue const&, JSSettlement settle) {
    kept = std::make_shared<JSSettlement>(std::move(settle));  // never settled while the engine runs
  };
  JSInstance instance(std::move(settings));
  instance.Render(u"quorvel");
  // The component does not await its native call, so it finishes while that promise is still
  // pending.
  ASSERT_TRUE(instance.WaitFor(Kind::Finished));
  instance.Stop();
  EXPECT_TRUE(EndedCleanly(instance));
  ASSERT_TRUE(kept);
  (*kept)(true, JSValue::Array({true}));  // a platform that completes after the end: dropped
}

TEST_F(JSInstanceTest, StoppingKillsABundleThatNeverYields) {
  JSInstance instance(Settings(Bundle(R"js(
    AppRegistry.registerComponent('quorvel', () => () => { for (;;) {} });
  )js")));
  instance.Render(u"quorvel");
  // The endless loop blocks the engine's only JavaScript thread, so Finished can never come and
  // the wait is for Loaded instead.
  ASSERT_TRUE(instance.WaitFor(Kind::Loaded));
  instance.Stop();
  std::optional<int> status = instance.ExitStatus();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL);
}

// A helper in the engine's group ends with it; one in a group of its own is
// left alone.
TEST_F(JSInstanceTest, StoppingEndsWhileAHelperOfTheBundleHoldsTheEngineOutput) {
  for (bool detached : {false, true}) {
    SCOPED_TRACE(detached ? "in a group of its own" : "in the engine's group");
    // The source is joined from three pieces so that the option reads "detached: true" or
    // "detached: false". With 'inherit' the helper shares the engine's output and keeps it open
    // after the engine has gone.
    JSInstance instance(Settings(Bundle(std::string(R"js(
      const { spawn } = process.mainModule.require('child_process');
      const helper = spawn('sleep', ['1000'], { stdio: 'inherit', detached: )js") +
                                        (detached ? "true" : "false") + R"js( });
      AppRegistry.registerComponent('quorvel', () => () => helper.pid);
    )js")));
    instance.Render(u"quorvel");
    std::optional<JSReport> finished = instance.WaitFor(Kind::Finished);
    // The type is checked before the value is used as a process id, because kill with 0 would
    // signal the test's own process group.
    ASSERT_TRUE(finished && finished->value.Type() == JSValueType::Int64);
    auto helper = static_cast<pid_t>(finished->value.AsInt64());
    // Stop runs on another thread so that the wait can be limited. The helper sleeps for 1000
    // seconds, far beyond the 30 allowed, so it cannot end by itself in time and hide a Stop that
    // waits for it.
    std::future<void> stopping = std::async(std::launch::async, [&] { instance.Stop(); });
    bool stopped = stopping.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    if (!stopped) ::kill(helper, SIGKILL);  // lets a stuck Stop return
    stopping.get();
    EXPECT_TRUE(stopped) << "Stop waited for the helper to let go of the engine's output";
    EXPECT_TRUE(EndedCleanly(instance));
    if (!detached) {
      EXPECT_FALSE(quorvel::testing::RunsAfter(helper, std::chrono::seconds(10))) << "the helper outlived the engine";
    }
    ::kill(helper, SIGKILL);  // what is left of it holds the test's stderr
  }
}

// The kernel's parent-death signal follows the thread that forked: the
// engine must not go with a thread that started it and ended.
TEST_F(JSInstanceTest, TheEngineOutlivesTheThreadThatStartedIt) {
  std::unique_ptr<JSInstance> instance;
  // The thread is joined before Render, so it has certainly ended when the component is asked for;
  // the join also makes the pointer it wrote visible here.
  std::thread([&] {
    instance = std::make_unique<JSInstance>(
        Settings(Bundle("AppRegistry.registerComponent('quorvel', () => () => 'still here');")));
  }).join();
  instance->Render(u"quorvel");
  std::optional<JSReport> finished = instance->WaitFor(Kind::Finished);
  ASSERT_TRUE(finished) << "the engine ended with the thread";
  EXPECT_EQ(finished->value, JSValue(u"still here"));
  instance->Stop();
  EXPECT_TRUE(EndedCleanly(*instance));
}

// An engine of the name used here lies in the working directory and in its
// folder "bin"; PATH names neither, except through empty or relative entries.
TEST_F(JSInstanceTest, TheEngineIsNeverTakenFromAnEmptyOrRelativePathEntry) {
  for (std::filesystem::path const& folder : {dir_, dir_ / "bin"}) {
    std::filesystem::create_directories(folder);
    // The script's only effect is to create the empty file "ran", which shows that it was
    // executed. It must be executable, or a search could pass over it for that reason alone.
    std::ofstream(folder / "quorvel-test-engine") << "#!/bin/sh\n: > '" << (dir_ / "ran").string() << "'\n";
    std::filesystem::permissions(folder / "quorvel-test-engine", std::filesystem::perms::owner_all);
  }
  std::filesystem::path workingDirectory = std::filesystem::current_path();
  char const* given = std::getenv("PATH");
  // Copied because setenv may invalidate the pointer from getenv. An empty optional keeps an unset
  // PATH apart from an empty one.
  std::optional<std::string> path = given ? std::optional<std::string>(given) : std::nullopt;
  std::filesystem::current_path(dir_);

  // An empty entry traditionally means the working directory: ":" holds two of them,
  // "/nonexistent:" ends with one and "/nonexistent::/nonexistent" has one in the middle. "." and
  // "bin" lead to the two scripts by relative paths.
  char const* const cases[] = {
      nullptr, "",    ":",     "/nonexistent:",   ":/nonexistent", "/nonexistent::/nonexistent",
      ".",     "bin", "./bin", "/nonexistent:bin"};
  for (char const* entries : cases) {
    SCOPED_TRACE(entries ? "PATH=" + std::string(entries) : "PATH unset");
    if (entries) ::setenv("PATH", entries, 1);
    else ::unsetenv("PATH");
    auto settings = Settings(Bundle("AppRegistry.registerComponent('quorvel', () => () => null);"));
    settings.engine = "quorvel-test-engine";
    JSInstance instance(std::move(settings));
    instance.Stop();
    EXPECT_EQ(instance.LoadErrors(),
              std::vector<std::u16string>{u"The JavaScript engine \"quorvel-test-engine\" was not found on PATH"});
    EXPECT_FALSE(std::filesystem::exists(dir_ / "ran")) << "the engine in the working directory ran";
    // Clears the marker so that one failing case does not fail those after it; removing a file
    // that does not exist is no error.
    std::filesystem::remove(dir_ / "ran");
  }

  // Without PATH, the system's default path is searched.
  ::unsetenv("PATH");
  {
    JSInstance instance(Settings(Bundle("AppRegistry.registerComponent('quorvel', () => () => null);")));
    EXPECT_TRUE(instance.WaitFor(Kind::Loaded)) << "node was not found on the system's default path";
  }
  // PATH and the working directory belong to the whole process, so later tests depend on this. The
  // checks above are all EXPECTs; a failing ASSERT would return before the restore. If PATH was
  // unset at the start, it stays unset.
  if (path) ::setenv("PATH", path->c_str(), 1);
  std::filesystem::current_path(workingDirectory);
}
