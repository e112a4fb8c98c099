/*
 * Carries SIGINT and SIGTERM from a signal handler through a pipe to a watcher thread, which runs
 * the callback. The handler can reach only a global, so signalPipe holds one write end and one
 * CloseSignals should live at a time.
 */
#include "platform/xaml/CloseSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <system_error>

namespace StandIn {
namespace {

std::atomic<int> signalPipe{-1};

void OnSignal(int signal) {
  int fd = signalPipe.load(std::memory_order_relaxed);
  if (fd < 0) return;
  char byte = static_cast<char>(signal);
  [[maybe_unused]] ssize_t written = ::write(fd, &byte, 1);
}

// No signal has the number 0, so this byte cannot be mistaken for one; SIGINT arrives as 2.
constexpr char kStopWatching = 0;

}  // namespace

CloseSignals::CloseSignals(std::function<void(int signal)> onSignal) {
  if (::pipe2(pipe_, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
  signalPipe.store(pipe_[1], std::memory_order_relaxed);
  watcher_ = std::thread([fd = pipe_[0], onSignal = std::move(onSignal)] {
    for (;;) {
      char byte = 0;
      ssize_t n = ::read(fd, &byte, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || byte == kStopWatching) return;
      onSignal(static_cast<unsigned char>(byte));
    }
  });
  // Installed last, once the pipe and its reader are ready.
  struct sigaction action{};
  action.sa_handler = &OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, &previousInt_);
  ::sigaction(SIGTERM, &action, &previousTerm_);
}

CloseSignals::~CloseSignals() {
  ::sigaction(SIGINT, &previousInt_, nullptr);
  ::sigaction(SIGTERM, &previousTerm_, nullptr);
  // Signals already in the pipe precede the stop byte, so the callback may still run until the
  // join returns.
  signalPipe.store(-1, std::memory_order_relaxed);
  char stop = kStopWatching;
  [[maybe_unused]] ssize_t written = ::write(pipe_[1], &stop, 1);
  watcher_.join();
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

}  // namespace StandIn
