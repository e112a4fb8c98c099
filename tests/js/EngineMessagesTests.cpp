// The host's side of the engine's messages: the output is cut into lines
// wherever its chunks end, and every call the bundle makes settles exactly
// once, also one whose line the host cannot read or whose arguments the
// engine cannot encode: it is rejected with the error record of why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/foundation/String.h"
#include "platform/react/js/EngineMessages.h"
#include "platform/react/js/JSInstance.h"
#include "platform/react/js/JsonCodec.h"
#include "platform/react/js/LineSplitter.h"

using namespace Microsoft::ReactNative;
using Windows::Foundation::ToUtf8;

namespace {

// Compared as an array, so a missing, extra or reordered key fails the test.
JSValue const kRecordKeys = JSValue::Array({u"code", u"message", u"userInfo", u"nativeStackWindows"});

// A value that is not an object gives an empty array, so the comparison with kRecordKeys fails
// instead of AsObject being called on the wrong type.
JSValue Keys(JSValue const& object) {
  JSValue::ArrayType keys;
  if (object.Type() == JSValueType::Object)
    for (auto const& [name, value] : object.AsObject()) keys.emplace_back(name);
  return JSValue(std::move(keys));
}

// One splitter takes all the chunks, so the start of a line is kept until a later chunk ends it.
// The callback gets a view, which is copied here to outlast the call.
std::vector<std::string> Split(std::vector<std::string_view> const& chunks) {
  LineSplitter splitter;
  std::vector<std::string> lines;
  for (std::string_view chunk : chunks) splitter.Feed(chunk, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// A host whose one method, "Echo.echo", resolves with its argument list;
// what it was asked, reported and sent back is kept.
class EngineMessagesTest : public testing::Test {
 protected:
  // Declared before the vectors that its callbacks fill, so it is built before them and destroyed
  // after them: the callbacks may run only while a test is using the fixture.
  EngineMessages messages_{[this](std::u16string const& module, std::u16string const& method, JSValue const& arguments,
                                  JSSettlement const& settle) {
                             calls_.push_back(module + u"." + method);
                             // Settles before returning, which lets a test look at sent_ right
                             // after Handle.
                             settle(true, arguments);
                           },
                           [this](JSReport report) { reports_.push_back(std::move(report)); },
                           [this](std::string line) { sent_.push_back(std::move(line)); }};
  std::vector<std::u16string> calls_;
  std::vector<JSReport> reports_;
  std::vector<std::string> sent_;
};

}  // namespace

TEST(LineSplitter, CutsLinesWhereverTheChunksEnd) {
  std::string_view const text = "{\"a\":1}\n\n[2,3]\nfour\n";
  std::vector<std::string> const lines = {"{\"a\":1}", "", "[2,3]", "four"};
  // Tries every way to cut the 20 characters into three chunks, empty ones included. With first
  // and second both 8, the cut falls between the two adjacent newlines and the middle chunk is
  // empty; the empty line must still come out once.
  for (std::size_t first = 0; first <= text.size(); ++first)
    for (std::size_t second = first; second <= text.size(); ++second)
      EXPECT_EQ(Split({text.substr(0, first), text.substr(first, second - first), text.substr(second)}), lines)
          << first << ", " << second;
  // Text without a closing newline is held back, not delivered as a line.
  EXPECT_EQ(Split({"no end yet", " still none"}), std::vector<std::string>{});
  EXPECT_EQ(Split({"no end yet", " still none", "\n"}), std::vector<std::string>{"no end yet still none"});
}

TEST_F(EngineMessagesTest, ACallTheHostCannotReadIsRejectedOnceWithWhy) {
  // The id comes before the part that cannot be read, so the host can still tell which call to
  // reject.
  std::string const head = R"({"type":"call","id":7,"module":"Echo","method":"echo",)";
  struct Case {
    char const* name;
    std::string line;
    // A part of the expected message, not all of it. In the first case the arguments open 1 + 300
    // = 301 arrays and close 301, so the depth alone is at fault, not the balance.
    std::u16string_view why;
  } const cases[] = {
      {"nested too deeply", head + "\"arguments\":[" + std::string(300, '[') + std::string(301, ']') + "}",
       u"nested too deeply"},
      {"not JSON after the id", head + "\"arguments\":[1,]}", u"invalid JSON"},
      {"cut short", head + "\"arguments\":[\"text", u"unterminated string"},
      {"arguments the engine could not encode",
       head + R"("unreadable":"TypeError: Do not know how to serialize a BigInt"})",
       u"TypeError: Do not know how to serialize a BigInt"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves just this case's answer in sent_, so the size check below proves that one call is
    // settled once.
    sent_.clear();
    messages_.Handle(c.line);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].back(), '\n');
    JSValue const settlement = ParseJson(sent_[0]);
    EXPECT_EQ(*settlement.Find(u"id"), JSValue(7));
    EXPECT_EQ(*settlement.Find(u"resolved"), JSValue(false));
    // A rejection carries its error record as the first element of the arguments array.
    JSValue const& record = settlement.Find(u"arguments")->AsArray().at(0);
    EXPECT_EQ(Keys(record), kRecordKeys);
    // The code travels as a decimal string, not as a JSON number.
    EXPECT_EQ(*record.Find(u"code"), JSValue(u"-2147024809"));
    EXPECT_NE(record.Find(u"message")->AsString().find(c.why), std::u16string::npos)
        << ToUtf8(record.Find(u"message")->AsString());
  }
  // None of the calls got as far as the host's method, and since each was answered to the engine,
  // none was reported as well.
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(reports_.empty());
}

TEST_F(EngineMessagesTest, AnUnreadableLineThatNamesNoCallIsReportedAndSettlesNothing) {
  // The last two lines are calls, but an id that is a string or a fraction names no call that
  // could be settled. The finished message has a whole id, yet it is not a call either.
  for (char const* line : {"not json", R"({"type":"loaded")", R"({"type":"finished","id":3,"value":[)",
                           R"({"type":"call","id":"3",)", R"({"type":"call","id":3.5,"arguments":[})"}) {
    reports_.clear();
    messages_.Handle(line);
    ASSERT_EQ(reports_.size(), 1u) << line;
    EXPECT_EQ(reports_[0].kind, JSReport::Kind::Error);
    EXPECT_NE(reports_[0].message.find(u"Unreadable message"), std::u16string::npos);
  }
  // An empty line is skipped: the one report counted below is still that of the last line in the
  // loop.
  messages_.Handle("");
  EXPECT_EQ(reports_.size(), 1u);
  EXPECT_TRUE(sent_.empty());
  EXPECT_TRUE(calls_.empty());
}

TEST_F(EngineMessagesTest, AReadableCallReachesTheHostAndSettlesOnceWithItsId) {
  messages_.Handle(R"({"type":"call","id":12,"module":"Echo","method":"echo","arguments":[[[1]],"x"]})");
  EXPECT_EQ(calls_, std::vector<std::u16string>{u"Echo.echo"});
  ASSERT_EQ(sent_.size(), 1u);
  // Compared as raw text, which fixes the order of the fields and the newline that ends the
  // message. The argument list comes back as the host's method got it.
  EXPECT_EQ(sent_[0], "{\"type\":\"settle\",\"id\":12,\"resolved\":true,\"arguments\":[[[1]],\"x\"]}\n");
}

// The same through the engine: each call settles, whatever its arguments.
TEST(EngineCalls, EveryCallOfTheBundleSettlesWhateverItsArguments) {
  // The process id keeps test processes running at the same time out of each other's directory.
  std::filesystem::path const dir =
      std::filesystem::path(testing::TempDir()) / ("quorvel-engine-calls-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The stream is a temporary, so the bundle is flushed and closed at the end of this statement,
  // before the instance is given its path. In the script, outcome turns a rejection into an
  // ordinary value, so Promise.all waits for all six calls instead of failing at the first
  // rejected one.
  std::ofstream(dir / "index.windows.bundle") << R"js(
    const nest = (depth) => { let value = 'core'; for (let i = 0; i < depth; ++i) value = [value]; return value; };
    const cycle = {}; cycle.self = cycle;
    const outcome = (promise) => promise.then(
      (value) => ({ resolved: typeof value }),
      (e) => ({ keys: Object.keys(e), code: e.code, message: e.message }));
    AppRegistry.registerComponent('quorvel', () => async () => {
      const echo = NativeModules.Echo.echo;
      return Promise.all([outcome(echo(nest(300))), outcome(echo(nest(100000))), outcome(echo(10n)),
                          outcome(echo(cycle)), outcome(echo(nest(200))), outcome(echo('after'))]);
    });
  )js";
  JSInstanceSettings settings;
  settings.bundlePath = (dir / "index.windows.bundle").string();
  settings.modules = {{u"Echo", {u"echo"}}};
  settings.invoke = [](std::u16string const&, std::u16string const&, JSValue const& arguments,
                       JSSettlement const& settle) { settle(true, arguments); };
  JSInstance instance(std::move(settings));
  instance.Render(u"quorvel");
  // The component finishes when its last call settles, so a call that never does shows up as an
  // empty result after 20 seconds.
  std::optional<JSReport> finished = instance.WaitFor(JSReport::Kind::Finished, std::chrono::seconds(20));
  // Stopping and removing the directory come before the assertion, so that a failure does not skip
  // them.
  instance.Stop();
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(finished) << "a call did not settle";

  JSValue::ArrayType const& outcomes = finished->value.AsArray();
  ASSERT_EQ(outcomes.size(), 6u);
  // In the order of the first four calls. Both deep nestings fail, but for different reasons: 300
  // levels exceed the depth the host reads, while 100000 already exhaust the engine's stack during
  // encoding.
  std::u16string_view const why[] = {u"nested too deeply", u"Maximum call stack", u"BigInt", u"circular"};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(*outcomes[i].Find(u"keys"), kRecordKeys);
    EXPECT_EQ(*outcomes[i].Find(u"code"), JSValue(u"-2147024809"));
    std::u16string const& message = outcomes[i].Find(u"message")->AsString();
    EXPECT_NE(message.find(why[i]), std::u16string::npos) << ToUtf8(message);
  }
  // 200 levels, 201 with the argument list around them, are still accepted, and the call works
  // after four rejected ones.
  EXPECT_EQ(outcomes[4], JSValue(JSValue::ObjectType{{u"resolved", u"object"}}));
  // The promise resolves with the first element of the settled list: the type is string, where the
  // list itself would give object.
  EXPECT_EQ(outcomes[5], JSValue(JSValue::ObjectType{{u"resolved", u"string"}}));
}
