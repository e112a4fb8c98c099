#pragma once
// The JavaScript engine's process: spawned with two channels, its stdin (a
// socket, so that writing after the engine has gone fails instead of raising
// SIGPIPE) and its stdout (a pipe); its stderr is ours. The engine runs in a
// process group of its own, so that a terminal's Ctrl-C reaches the host,
// which then ends the engine by closing its stdin.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Microsoft::ReactNative {

class EngineProcess {
 public:
  // Searches `program` on PATH when it has no slash. Throws
  // std::system_error when it cannot be started (ENOENT: not found).
  EngineProcess(std::string const& program, std::vector<std::string> const& arguments);
  ~EngineProcess();
  EngineProcess(EngineProcess const&) = delete;
  EngineProcess& operator=(EngineProcess const&) = delete;

  // Writes all of `data`; false once the engine no longer reads.
  bool Write(std::string_view data);
  // Signals the end of input; later writes fail.
  void CloseInput();
  // Reads what the engine wrote, blocking; empty at the end of its output.
  std::string Read();

  // Reaps the engine, waiting up to `grace` for it to end on its own before
  // killing it. Answers its exit status (as waitpid gives it); idempotent.
  int Reap(std::chrono::milliseconds grace);
  // Ends the engine at once (its output then ends too).
  void Kill();

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int pidfd_ = -1;
  std::optional<int> status_;
};

}  // namespace Microsoft::ReactNative
