#pragma once
// On this machine the window is closed by asking the process to end: while
// it lives, SIGINT and SIGTERM post the close to the UI thread's dispatcher
// and raise the process's end request. The handler only writes a byte to a
// pipe (all that is safe in a signal handler); a watcher thread reads it and
// posts the close. Once a signal has come, the process is ending: from then
// on the two are absorbed until it exits.

#include <csignal>
#include <functional>
#include <thread>

namespace StandIn {

class CloseSignals {
 public:
  explicit CloseSignals(std::function<void(int signal)> onSignal);
  ~CloseSignals();
  CloseSignals(CloseSignals const&) = delete;
  CloseSignals& operator=(CloseSignals const&) = delete;

 private:
  int pipe_[2] = {-1, -1};
  struct sigaction previousInt_ {};
  struct sigaction previousTerm_ {};
  std::thread watcher_;
};

}  // namespace StandIn
