// The built program as a process: it starts up in order, keeps running with
// its window activated, prints nothing of its own (the stand-in traces on
// stderr), and exits 0 soon after it is asked to end, whatever its bundle
// does, however often it is asked, and when its stderr has no reader; killed,
// it takes its engine with it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ProcessWatch.h"

namespace {

// An optional command that runs the program (an emulator for a foreign build).
std::vector<std::string> Command(std::string const& program) {
  std::vector<std::string> words;
  std::istringstream prefix(QUORVEL_EMULATOR);
  for (std::string word; prefix >> word;) words.push_back(word);
  words.push_back(program);
  return words;
}

class Process {
 public:
  explicit Process(std::string const& program = QUORVEL_PROGRAM) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    char stdoutPath[] = "/tmp/quorvel-smoke-stdout-XXXXXX";
    stdout_ = ::mkstemp(stdoutPath);
    if (stdout_ < 0) return;
    ::unlink(stdoutPath);
    std::vector<std::string> command = Command(program);
    std::vector<char*> argv;
    argv.reserve(command.size());
    for (auto& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], STDERR_FILENO);
      ::dup2(stdout_, STDOUT_FILENO);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    stderr_ = fds[0];
  }
  ~Process() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (stderr_ >= 0) ::close(stderr_);
    if (stdout_ >= 0) ::close(stdout_);
  }

  bool Started() const { return pid_ > 0 && stderr_ >= 0 && stdout_ >= 0; }
  // What the program wrote to its standard output.
  off_t StdoutSize() const { return ::lseek(stdout_, 0, SEEK_END); }

  // Reads trace lines until `line` arrives, the output ends, or no line
  // has come for `quiet` milliseconds; false when it never came.
  bool ReadUntil(std::string const& line, int quiet = 60'000) {
    for (;;) {
      for (auto const& seen : lines_)
        if (seen == line) return true;
      if (!ReadMore(quiet)) return false;
    }
  }
  // Reads until a line that starts with `prefix` arrives; that line, or
  // nothing when the output ends first.
  std::optional<std::string> ReadUntilStartOf(std::string const& prefix) {
    for (std::size_t seen = 0;; ++seen) {
      while (seen == lines_.size())
        if (!ReadMore()) return std::nullopt;
      if (lines_[seen].rfind(prefix, 0) == 0) return lines_[seen];
    }
  }
  void ReadToEnd() {
    while (ReadMore()) {
    }
  }
  // Leaves the program's stderr without a reader.
  void CloseStderr() {
    ::close(stderr_);
    stderr_ = -1;
  }

  void Signal(int signal) { ::kill(pid_, signal); }

  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reaped_ = true;
    return status;
  }
  // Its status once it has ended within `limit`.
  std::optional<int> WaitUpTo(std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return status;
      }
      if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Asks it to end until it has ended, once in each `every`, for up to
  // `limit`: a signal that a sanitizer's thread swallowed is asked again.
  std::optional<int> EndWithin(std::chrono::seconds limit, std::chrono::milliseconds every) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      Signal(SIGTERM);
      if (std::optional<int> status = WaitUpTo(every)) return status;
      if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    }
  }

  std::vector<std::string> const& Lines() const { return lines_; }

 private:
  bool ReadMore(int quiet = 60'000) {
    pollfd ready{stderr_, POLLIN, 0};
    // Zero means that the time ran out and a negative value means an error; both count as no more
    // output.
    if (::poll(&ready, 1, quiet) <= 0) return false;
    char buffer[4096];
    ssize_t n = ::read(stderr_, buffer, sizeof buffer);
    if (n <= 0) return false;
    partial_.append(buffer, static_cast<std::size_t>(n));
    // One read may bring several lines or end within one: after "a\nb" the line "a" is stored and
    // "b" waits in partial_ for its newline. Text that is never ended by a newline does not reach
    // lines_.
    for (std::size_t end; (end = partial_.find('\n')) != std::string::npos;) {
      lines_.push_back(partial_.substr(0, end));
      partial_.erase(0, end + 1);
    }
    return true;
  }

  pid_t pid_ = -1;
  int stderr_ = -1;
  int stdout_ = -1;
  bool reaped_ = false;
  std::string partial_;
  std::vector<std::string> lines_;
};

// A copy of the program beside a package of its own, its markup and the
// bundle `source`: the program takes its package from beside its binary.
class ProgramWithBundle {
 public:
  explicit ProgramWithBundle(std::string const& source) {
    std::filesystem::path built = QUORVEL_PROGRAM;
    std::filesystem::create_directories(dir_);
    std::filesystem::copy(built.parent_path() / "AppX", dir_ / "AppX", std::filesystem::copy_options::recursive);
    std::ofstream(dir_ / "AppX" / "index.windows.bundle") << source;
    std::filesystem::copy_file(built, dir_ / built.filename());
    program_ = (dir_ / built.filename()).string();
  }
  ~ProgramWithBundle() {
    // An engine that a failure left running names its bundle in its arguments.
    quorvel::testing::KillProcessesNaming(dir_.string());
    std::filesystem::remove_all(dir_);
  }
  std::string const& Program() const { return program_; }

 private:
  std::filesystem::path dir_ =
      std::filesystem::path(testing::TempDir()) / ("quorvel-smoke-" + std::to_string(::getpid()) + "-" +
                                                   testing::UnitTest::GetInstance()->current_test_info()->name());
  std::string program_;
};

// Asks `program` to end until it says it heard.
void AskToEnd(Process& program) {
  for (int ask = 0; ask < 20; ++ask) {
    program.Signal(SIGTERM);
    if (program.ReadUntil("xaml: close requested (signal 15)", 3'000)) return;
  }
  ADD_FAILURE() << "the program did not hear that it should end";
}

// A bundle that tells its engine's process id and never finishes loading.
constexpr char kLoadsForever[] = "console.error('engine ' + process.pid);\nfor (;;) {}\n";

// Checks that `expected` appear in `lines` in this order.
testing::AssertionResult InOrder(std::vector<std::string> const& lines, std::vector<std::string> const& expected) {
  // This position only moves forward. Other lines may lie between the expected ones: a, x, b
  // satisfies a, b, while b, a does not, because nothing after a matches b.
  std::size_t at = 0;
  for (auto const& want : expected) {
    while (at < lines.size() && lines[at] != want) ++at;
    if (at == lines.size()) return testing::AssertionFailure() << "missing, or out of order: " << want;
    // Steps past the match, so an entry expected twice needs two lines.
    ++at;
  }
  return testing::AssertionSuccess();
}

}  // namespace

TEST(Smoke, TheProgramStartsUpInOrderAndEndsWhenAsked) {
  Process program;
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.ReadUntil("xaml: running until SIGINT (Ctrl-C) or SIGTERM ends it"));
  // Asked again until the program says it heard: under the thread sanitizer
  // a process-directed signal that lands on the sanitizer's own thread is
  // lost. The program closes its window once however often it is asked.
  for (int ask = 0; ask < 20; ++ask) {
    program.Signal(SIGTERM);
    if (program.ReadUntil("xaml: close requested (signal 15)", 3'000)) break;
  }
  program.ReadToEnd();
  int status = program.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(program.StdoutSize(), 0) << "the program printed something";
  EXPECT_TRUE(InOrder(program.Lines(), {
                                           "xaml: start application",
                                           "runtime: activate Microsoft.ReactNative.ReactApplication",
                                           "react: application JavaScriptBundleFile = \"index.windows\"",
                                           "react: instance settings UseWebDebugger = false",
                                           "react: instance settings UseFastRefresh = false",
                                           "react: instance settings UseDeveloperSupport = false",
                                           "runtime: activate ReactNativeAsyncStorage.ReactPackageProvider",
                                           "xaml: launched (arguments \"\", prelaunch false)",
                                           "react: launch handling: a new Frame is the window's content",
                                           "xaml: navigate to quorvel.MainPage",
                                           "xaml: load component ms-appx:///MainPage.xaml",
                                           "react: root view of \"quorvel\" given a host",
                                           // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one line, split
                                           "react: start instance (bundle \"index.windows\", web debugger off, "
                                           "fast refresh off, developer support off)",
                                           "react: package provider 1 of 3: CreatePackage",
                                           "react: AddModule RNCAsyncStorage",
                                           "react: package provider 2 of 3: CreatePackage",
                                           "react: package provider 3 of 3: CreatePackage",
                                           "react: AddModule RNIpSecVpn",
                                           "react: AddModule NativeUtils",
                                           "xaml: navigated to quorvel.MainPage",
                                           "view: full-screen mode requested: granted",
                                           "view: preferred minimum size 326x626",
                                           "view: preferred launch size 326x626",
                                           "view: preferred launch windowing mode PreferredLaunchViewSize (1)",
                                           "xaml: window activated",
                                           "xaml: running until SIGINT (Ctrl-C) or SIGTERM ends it",
                                           "xaml: close requested (signal 15)",
                                           "xaml: window closed",
                                           "xaml: application ended",
                                       }));
}

TEST(Smoke, AClosedStderrDoesNotEndTheProgram) {
  Process program;
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.ReadUntil("xaml: window activated"));
  program.CloseStderr();  // its next trace line finds no reader
  std::optional<int> status = program.EndWithin(std::chrono::seconds(60), std::chrono::milliseconds(3'000));
  ASSERT_TRUE(status) << "the program did not end";
  ASSERT_TRUE(WIFEXITED(*status)) << (WIFSIGNALED(*status) ? "signal " + std::to_string(WTERMSIG(*status)) : "");
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

// The engine's bundle stays busy after rendering, so the engine has to be
// killed once its grace is over: the signals keep coming all that while.
TEST(Smoke, FurtherSignalsWhileTheProgramEndsAreAbsorbed) {
  ProgramWithBundle bundle(
      "AppRegistry.registerComponent('quorvel', () => () => { setTimeout(() => { for (;;) {} });"
      " return null; });\n");
  Process program(bundle.Program());
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.ReadUntil("react: render component \"quorvel\" into its root view"));
  ASSERT_TRUE(program.ReadUntil("xaml: window activated"));
  AskToEnd(program);
  ASSERT_TRUE(program.ReadUntil("xaml: window closed"));
  std::optional<int> status = program.EndWithin(std::chrono::seconds(60), std::chrono::milliseconds(50));
  ASSERT_TRUE(status) << "the program did not end";
  ASSERT_TRUE(WIFEXITED(*status)) << (WIFSIGNALED(*status) ? "signal " + std::to_string(WTERMSIG(*status)) : "");
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

// Ending takes the engine's grace (5 s) at most; the wait for a bundle to
// load (30 s) is given up.
TEST(Smoke, AskedToEndWhileItsBundleLoadsTheProgramEndsSoon) {
  ProgramWithBundle bundle(kLoadsForever);
  Process program(bundle.Program());
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.ReadUntilStartOf("engine "));
  AskToEnd(program);
  std::optional<int> status = program.WaitUpTo(std::chrono::seconds(20));
  ASSERT_TRUE(status) << "the program did not end within 20 s of being asked";
  ASSERT_TRUE(WIFEXITED(*status)) << *status;
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

TEST(Smoke, AKilledProgramTakesItsBusyEngineWithIt) {
  ProgramWithBundle bundle(kLoadsForever);
  Process program(bundle.Program());
  ASSERT_TRUE(program.Started());
  std::optional<std::string> told = program.ReadUntilStartOf("engine ");
  ASSERT_TRUE(told);
  auto engine = static_cast<pid_t>(std::stoi(told->substr(7)));
  program.Signal(SIGKILL);
  program.Wait();
  EXPECT_FALSE(quorvel::testing::RunsAfter(engine, std::chrono::seconds(20))) << "the engine outlived the program";
}
