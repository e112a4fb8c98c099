#include "platform/react/js/EngineProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <system_error>
#include <thread>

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

// Owns the spawn descriptions for the span of one posix_spawnp call.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
};

// The file that `program` names: itself when it holds a slash, else the
// first executable of that name on PATH. Searched here rather than left to
// posix_spawnp, whose child cannot report a failed start everywhere (under
// user-mode emulation it only exits with 127).
std::optional<std::string> Locate(std::string const& program) {
  if (program.find('/') != std::string::npos) return program;
  char const* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (true) {
    std::size_t end = rest.find(':');
    std::string_view dir = rest.substr(0, end);
    std::string candidate = (dir.empty() ? std::string(".") : std::string(dir)) + "/" + program;
    struct stat info {};
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
    if (end == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(end + 1);
  }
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

  int error = 0;
  {
    SpawnSetup setup;
    posix_spawn_file_actions_adddup2(&setup.actions, input[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, output[1], STDOUT_FILENO);
    // The host may block or ignore signals for its own handling; the engine
    // starts with the defaults.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
    posix_spawnattr_setpgroup(&setup.attributes, 0);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    error = posix_spawn(&pid_, file->c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
  }
  ::close(input[1]);
  ::close(output[1]);
  if (error != 0) {
    ::close(input[0]);
    ::close(output[0]);
    pid_ = -1;
    ThrowErrno(error, "posix_spawn");
  }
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
  while (true) {
    ssize_t count = ::read(output_, buffer, sizeof buffer);
    if (count >= 0) return std::string(buffer, static_cast<std::size_t>(count));
    if (errno != EINTR) return {};
  }
}

void EngineProcess::Kill() {
  if (pid_ > 0 && !status_) ::kill(pid_, SIGKILL);
}

int EngineProcess::Reap(std::chrono::milliseconds grace) {
  if (status_ || pid_ <= 0) return status_.value_or(-1);
  bool exited = false;
  if (pidfd_ >= 0) {
    pollfd wait{pidfd_, POLLIN, 0};
    int ready;
    do {
      ready = ::poll(&wait, 1, static_cast<int>(grace.count()));
    } while (ready < 0 && errno == EINTR);
    exited = ready > 0;
  } else {
    // Kernels without process descriptors: look now and then within the grace.
    auto deadline = std::chrono::steady_clock::now() + grace;
    siginfo_t info{};
    while (!exited) {
      info.si_pid = 0;
      if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) break;
      exited = info.si_pid != 0;
      if (exited || std::chrono::steady_clock::now() >= deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  if (!exited) ::kill(pid_, SIGKILL);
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
