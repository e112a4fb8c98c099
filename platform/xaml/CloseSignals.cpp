#include "platform/xaml/CloseSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <system_error>

#include "platform/standin/EndRequest.h"

namespace StandIn {
namespace {

std::atomic<int> signalPipe{-1};
// NOTE: relaxed, as for the pipe: the flag publishes nothing but itself.
std::atomic<bool> signalled{false};

void OnSignal(int signal) {
  signalled.store(true, std::memory_order_relaxed);
  int fd = signalPipe.load(std::memory_order_relaxed);
  if (fd < 0) return;
  char byte = static_cast<char>(signal);
  [[maybe_unused]] ssize_t written = ::write(fd, &byte, 1);
}

// No signal has the number 0, so this byte cannot be mistaken for one; SIGINT arrives as 2.
constexpr char kStopWatching = 0;

// The process is ending: every later SIGINT or SIGTERM is absorbed until it
// has, so that a second request cannot cut its end short.
void AbsorbFurtherSignals() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, nullptr);
  ::sigaction(SIGTERM, &ignore, nullptr);
}

}  // namespace

CloseSignals::CloseSignals(std::function<void(int signal)> onSignal) {
  if (::pipe2(pipe_, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
  signalled.store(false, std::memory_order_relaxed);
  signalPipe.store(pipe_[1], std::memory_order_relaxed);
  watcher_ = std::thread([fd = pipe_[0], onSignal = std::move(onSignal)] {
    for (;;) {
      char byte = 0;
      ssize_t n = ::read(fd, &byte, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || byte == kStopWatching) return;
      onSignal(static_cast<unsigned char>(byte));
      // After the close has been posted: a wait that holds up the UI thread
      // gives up, and the thread then finds the close in its queue.
      EndRequest::Raise();
    }
  });
  struct sigaction action {};
  action.sa_handler = &OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, &previousInt_);
  ::sigaction(SIGTERM, &action, &previousTerm_);
}

CloseSignals::~CloseSignals() {
  // From here on a signal is only noted, not posted.
  signalPipe.store(-1, std::memory_order_relaxed);
  char stop = kStopWatching;
  [[maybe_unused]] ssize_t written = ::write(pipe_[1], &stop, 1);
  watcher_.join();
  if (!signalled.load(std::memory_order_relaxed)) {
    ::sigaction(SIGINT, &previousInt_, nullptr);
    ::sigaction(SIGTERM, &previousTerm_, nullptr);
  }
  // Checked again: one may have come while the handlers were put back.
  if (signalled.load(std::memory_order_relaxed)) AbsorbFurtherSignals();
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

}  // namespace StandIn
