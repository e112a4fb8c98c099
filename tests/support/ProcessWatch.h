#pragma once
// What a test can see of another process from outside.

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace quorvel::testing {

// Whether `pid` still runs after up to `limit` (a zombie has ended).
inline bool RunsAfter(pid_t pid, std::chrono::seconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    // "pid (command) state ...": the commands watched here have no spaces.
    bool runs = stat >> field >> field >> field && field != "Z" && field != "X";
    if (!runs || std::chrono::steady_clock::now() >= deadline) return runs;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Kills every process with an argument that holds `text`: what a failed test
// would otherwise leave running on a shared machine.
inline void KillProcessesNaming(std::string const& text) {
  std::error_code error;
  for (auto const& entry : std::filesystem::directory_iterator("/proc", error)) {
    std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream arguments(entry.path() / "cmdline");
    for (std::string argument; std::getline(arguments, argument, '\0');)
      if (argument.find(text) != std::string::npos) ::kill(static_cast<pid_t>(std::stol(name)), SIGKILL);
  }
}

}  // namespace quorvel::testing
