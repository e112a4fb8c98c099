#pragma once
// The JavaScript engine's process: spawned with two channels, its stdin (a
// socket, so that writing after the engine has gone fails instead of raising
// SIGPIPE) and its stdout (a pipe); its stderr is ours. The engine runs in a
// process group of its own, so that a terminal's Ctrl-C reaches the host,
// which then ends the engine by closing its stdin; what the bundle starts in
// that group is ended with the engine. The kernel kills the engine when the
// host dies.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Microsoft::ReactNative {

class EngineProcess {
 public:
  // Searches `program` in the absolute folders of PATH (of the system's
  // default path without PATH) when it has no slash. Throws
  // std::system_error when it cannot be started (ENOENT: not found).
  EngineProcess(std::string const& program, std::vector<std::string> const& arguments);
  ~EngineProcess();
  EngineProcess(EngineProcess const&) = delete;
  EngineProcess& operator=(EngineProcess const&) = delete;

  // Writes all of `data`; false once the engine no longer reads.
  bool Write(std::string_view data);
  // Signals the end of input; later writes fail.
  void CloseInput();
  // Reads what the engine wrote, blocking; empty at the end of its output,
  // which is also once the engine has ended and all it wrote has been read.
  std::string Read();

  // Reaps the engine, waiting up to `grace` for it to end on its own before
  // killing it and its group. Answers its exit status (as waitpid gives
  // it); idempotent.
  int Reap(std::chrono::milliseconds grace);
  // Ends the engine and its group at once (its output then ends too).
  void Kill();

 private:
  // Whether the engine has ended (it may not have been reaped yet).
  bool HasEnded() const;

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int pidfd_ = -1;
  std::optional<int> status_;
};

}  // namespace Microsoft::ReactNative
