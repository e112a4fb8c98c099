#pragma once
// The React instance's JavaScript side: a bundle run by Node.js in a process
// of its own (Bridge.js), reached through one JSON message per line. The
// instance hands the bundle the native modules' names and methods, serves its
// calls through the host's callback, writes each settlement back, and keeps
// what the bundle reports (loaded, load errors, rendered, finished, errors).
//
// Threads: calls reach the host's callback on the instance's reader thread,
// one at a time; a settlement may come from any thread, at once or later, and
// is written by the instance's writer thread, so that no caller ever blocks on
// the engine. Stop (also the destructor) closes the engine's input, lets it
// end, reaps it and joins both threads; a settlement after that is dropped.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/react/JSValue.h"

namespace Microsoft::ReactNative {

class EngineProcess;

struct JSModuleInfo {
  std::u16string name;
  std::vector<std::u16string> methods;
};

// Settles one JavaScript promise: resolved or rejected, with the argument
// list that resolve or reject received (its one element is the value).
using JSSettlement = std::function<void(bool resolved, JSValue arguments)>;
using JSCallHandler = std::function<void(std::u16string const& module, std::u16string const& method,
                                         JSValue const& arguments, JSSettlement settle)>;

struct JSReport {
  enum class Kind { Loaded, LoadError, Rendered, Finished, Error };
  Kind kind;
  std::u16string message;    // of a load error or an error
  std::u16string component;  // the component it concerns, if any
  JSValue value;             // what a finished component answered
};

struct JSInstanceSettings {
  std::string bundlePath;
  std::vector<JSModuleInfo> modules;
  JSCallHandler invoke;
  // Called on the reader thread for each report, before waiters see it.
  std::function<void(JSReport const&)> onReport;
  std::string engine = "node";
  std::string bridgeScript = DefaultBridgeScript();

  // Bridge.js beside the executable when it is shipped there, else the copy
  // in the build tree.
  static std::string DefaultBridgeScript();
};

class JSInstance {
 public:
  // Starts the engine and loads the bundle. An engine that cannot be started
  // is a load error, reported at once.
  explicit JSInstance(JSInstanceSettings settings);
  ~JSInstance();
  JSInstance(JSInstance const&) = delete;
  JSInstance& operator=(JSInstance const&) = delete;

  // Renders the component that the bundle registered under `componentName`,
  // calling it with `initialProps` (null: no properties).
  void Render(std::u16string const& componentName, JSValue initialProps = {});
  void Stop();

  std::vector<JSReport> Reports() const;
  std::vector<std::u16string> LoadErrors() const;
  // Waits up to `timeout` for the first report from position `from` on that
  // `match` accepts, or for the engine's output to end without one; gives up
  // at once when the process is asked to end.
  std::optional<JSReport> WaitFor(std::function<bool(JSReport const&)> const& match, std::chrono::milliseconds timeout,
                                  std::size_t from = 0) const;
  std::optional<JSReport> WaitFor(JSReport::Kind kind,
                                  std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;
  // The engine's exit status once stopped (as waitpid gives it).
  std::optional<int> ExitStatus() const;

 private:
  struct Channel;

  void Report(JSReport report);
  void ReadLoop();
  void WriteLoop();

  JSInstanceSettings settings_;
  std::shared_ptr<Channel> channel_;
  std::unique_ptr<EngineProcess> engine_;
  std::thread reader_;
  std::thread writer_;

  mutable std::mutex mutex_;
  mutable std::condition_variable_any changed_;
  std::vector<JSReport> reports_;
  bool outputEnded_ = false;
  bool stopped_ = false;
  std::optional<int> exitStatus_;
};

}  // namespace Microsoft::ReactNative
