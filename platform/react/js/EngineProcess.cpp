#include "platform/react/js/EngineProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <future>
#include <system_error>
#include <thread>

#include "platform/foundation/Dispatcher.h"

extern char** environ;

namespace Microsoft::ReactNative {

namespace {

[[noreturn]] void ThrowErrno(int error, char const* what) {
  throw std::system_error(error, std::system_category(), what);
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// The file that `program` names: itself when it holds a slash, else the
// first executable of that name in an absolute folder of PATH, or of the
// system's default path when PATH is unset. An empty or relative entry would
// name the working directory, which may hold any program, and the engine is
// given the whole bridge traffic, passwords included: such entries are
// skipped. Searched here rather than left to the exec call so that a missing
// engine is reported the same way everywhere.
std::optional<std::string> Locate(std::string const& program) {
  if (program.find('/') != std::string::npos) return program;
  std::string path;
  if (char const* given = std::getenv("PATH")) {
    path = given;
  } else if (std::size_t size = ::confstr(_CS_PATH, nullptr, 0); size > 0) {
    path.resize(size);
    ::confstr(_CS_PATH, path.data(), size);
    path.resize(size - 1);
  }
  for (std::string_view rest = path;;) {
    std::size_t end = rest.find(':');
    std::string_view dir = rest.substr(0, end);
    if (dir.starts_with('/')) {
      std::string candidate = std::string(dir) + "/" + program;
      struct stat info {};
      if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    if (end == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(end + 1);
  }
}

// Makes `fd` the child's descriptor `target`, open across exec.
void Become(int fd, int target) {
  if (fd == target) ::fcntl(fd, F_SETFD, 0);
  else ::dup2(fd, target);
}

// The child's side of the start, between fork and exec, where only calls
// that are safe in a forked child of a threaded process may be made. The
// engine dies with the host, however the host ends and whatever the bundle
// does. On failure the error goes to `report`.
[[noreturn]] void RunEngine(pid_t host, char const* file, char* const* argv, int input, int output, int report) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != host) ::_exit(127);  // the host ended before the death signal was set
  ::setpgid(0, 0);
  // The host may block or ignore signals for its own handling; the engine
  // starts with the defaults.
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD}) ::signal(signal, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  Become(input, STDIN_FILENO);
  Become(output, STDOUT_FILENO);
  ::execve(file, argv, environ);
  int error = errno;
  [[maybe_unused]] ssize_t written = ::write(report, &error, sizeof error);
  ::_exit(127);
}

// Forks and runs the engine; its process id, or the error that kept it from
// running. Called on a thread that lasts as long as the process: the kernel
// sends the parent-death signal when the thread that forked ends, not when
// its process does.
pid_t Start(char const* file, char* const* argv, int input, int output) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) ThrowErrno(errno, "pipe2");
  pid_t host = ::getpid();
  pid_t pid = ::fork();
  if (pid == 0) RunEngine(host, file, argv, input, output, report[1]);
  int error = pid < 0 ? errno : 0;
  ::close(report[1]);
  if (pid > 0) {
    ::setpgid(pid, pid);  // as the child does: the group exists before anyone signals it
    ssize_t count;
    do {
      count = ::read(report[0], &error, sizeof error);
    } while (count < 0 && errno == EINTR);
    if (count != sizeof error) error = 0;  // closed by the exec: the engine runs
    if (error != 0) ::waitpid(pid, nullptr, 0);
  }
  ::close(report[0]);
  if (error != 0) ThrowErrno(error, "the engine could not be run");
  return pid;
}

pid_t StartOnLastingThread(char const* file, char* const* argv, int input, int output) {
  static Windows::Foundation::DispatcherThread lasting;
  std::packaged_task<pid_t()> start([&] { return Start(file, argv, input, output); });
  std::future<pid_t> started = start.get_future();
  if (!lasting.Get().Post([&start] { start(); })) ThrowErrno(ECANCELED, "the process is ending");
  return started.get();
}

}  // namespace

EngineProcess::EngineProcess(std::string const& program, std::vector<std::string> const& arguments) {
  std::optional<std::string> file = Locate(program);
  if (!file) ThrowErrno(ENOENT, "the engine is not on PATH");
  // Both pairs are close-on-exec: no other child of this process inherits
  // them, and the engine gets its ends only as its stdin and stdout.
  int input[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0) ThrowErrno(errno, "socketpair");
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) {
    int error = errno;
    ::close(input[0]);
    ::close(input[1]);
    ThrowErrno(error, "pipe2");
  }

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (std::string const& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  try {
    pid_ = StartOnLastingThread(file->c_str(), argv.data(), input[1], output[1]);
  } catch (...) {
    for (int fd : {input[0], input[1], output[0], output[1]}) ::close(fd);
    throw;
  }
  ::close(input[1]);
  ::close(output[1]);
  input_ = input[0];
  output_ = output[0];
#ifdef SYS_pidfd_open
  pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
#endif
}

EngineProcess::~EngineProcess() {
  CloseFd(input_);
  Reap(std::chrono::seconds(5));
  CloseFd(output_);
  CloseFd(pidfd_);
}

bool EngineProcess::Write(std::string_view data) {
  while (!data.empty()) {
    if (input_ < 0) return false;
    ssize_t written = ::send(input_, data.data(), data.size(), MSG_NOSIGNAL);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void EngineProcess::CloseInput() {
  if (input_ >= 0) ::shutdown(input_, SHUT_WR);
  CloseFd(input_);
}

std::string EngineProcess::Read() {
  char buffer[65536];
  // Kernels without process descriptors: whether the engine has ended is
  // looked at now and then.
  bool watched = pidfd_ >= 0;
  while (true) {
    pollfd ready[] = {{output_, POLLIN, 0}, {pidfd_, POLLIN, 0}};
    int count = ::poll(ready, watched ? 2 : 1, watched ? -1 : 100);
    if (count < 0 && errno != EINTR) return {};
    if (count > 0 && ready[0].revents != 0) {
      ssize_t size = ::read(output_, buffer, sizeof buffer);
      if (size >= 0) return std::string(buffer, static_cast<std::size_t>(size));
      if (errno != EINTR) return {};
      continue;
    }
    // Once the engine has ended and all it wrote has been read, its output
    // has ended, even while a process that the bundle started still holds
    // the channel open. Output that came while poll went from one descriptor
    // to the other is read first.
    if (watched ? count > 0 && ready[1].revents != 0 : count == 0 && HasEnded()) {
      pollfd left{output_, POLLIN, 0};
      if (::poll(&left, 1, 0) <= 0) return {};
    }
  }
}

bool EngineProcess::HasEnded() const {
  siginfo_t info{};
  if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return true;
  return info.si_pid != 0;
}

void EngineProcess::Kill() {
  if (pid_ > 0 && !status_) ::kill(-pid_, SIGKILL);
}

int EngineProcess::Reap(std::chrono::milliseconds grace) {
  if (status_ || pid_ <= 0) return status_.value_or(-1);
  if (pidfd_ >= 0) {
    pollfd wait{pidfd_, POLLIN, 0};
    while (::poll(&wait, 1, static_cast<int>(grace.count())) < 0 && errno == EINTR) {
    }
  } else {
    // Kernels without process descriptors: look now and then within the grace.
    auto deadline = std::chrono::steady_clock::now() + grace;
    while (!HasEnded() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The engine, if it has not ended within the grace, and whatever the
  // bundle started in its group go now. Until the engine is reaped, the
  // group's id cannot be given to another.
  ::kill(-pid_, SIGKILL);
  int status = -1;
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) {
      status = -1;  // reaped elsewhere (SIGCHLD ignored): nothing is left to reap
      break;
    }
  }
  status_ = status;
  return status;
}

}  // namespace Microsoft::ReactNative
