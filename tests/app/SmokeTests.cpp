// The built program as a process: it starts up in order, keeps running with
// its window activated, prints nothing of its own (the stand-in traces on
// stderr), and exits 0 when asked to end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// An optional command that runs the program (an emulator for a foreign build).
std::vector<std::string> Command() {
  std::vector<std::string> words;
  std::istringstream prefix(QUORVEL_EMULATOR);
  for (std::string word; prefix >> word;) words.push_back(word);
  words.emplace_back(QUORVEL_PROGRAM);
  return words;
}

class Process {
 public:
  Process() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    char stdoutPath[] = "/tmp/quorvel-smoke-stdout-XXXXXX";
    stdout_ = ::mkstemp(stdoutPath);
    if (stdout_ < 0) return;
    ::unlink(stdoutPath);
    std::vector<std::string> command = Command();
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
  void ReadToEnd() {
    while (ReadMore()) {
    }
  }

  void Signal(int signal) { ::kill(pid_, signal); }

  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reaped_ = true;
    return status;
  }

  std::vector<std::string> const& Lines() const { return lines_; }

 private:
  bool ReadMore(int quiet = 60'000) {
    pollfd ready{stderr_, POLLIN, 0};
    if (::poll(&ready, 1, quiet) <= 0) return false;
    char buffer[4096];
    ssize_t n = ::read(stderr_, buffer, sizeof buffer);
    if (n <= 0) return false;
    partial_.append(buffer, static_cast<std::size_t>(n));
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

// Checks that `expected` appear in `lines` in this order.
testing::AssertionResult InOrder(std::vector<std::string> const& lines, std::vector<std::string> const& expected) {
  std::size_t at = 0;
  for (auto const& want : expected) {
    while (at < lines.size() && lines[at] != want) ++at;
    if (at == lines.size()) return testing::AssertionFailure() << "missing, or out of order: " << want;
    ++at;
  }
  return testing::AssertionSuccess();
}

}  // namespace

TEST(Smoke, TheProgramStartsUpInOrderAndEndsWhenAsked) {
  Process program;
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.ReadUntil("xaml: window activated"));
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
                                           "xaml: close requested (signal 15)",
                                           "xaml: window closed",
                                           "xaml: application ended",
                                       }));
}
