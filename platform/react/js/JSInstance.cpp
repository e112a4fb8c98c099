/*
 * Drives the engine with two threads around one queue. Outgoing messages become lines in the
 * Channel, which WriteLoop feeds to the engine's input; ReadLoop cuts the engine's output into
 * lines, passes them to EngineMessages, and gets reports back through Report. The channel has its
 * own mutex, while mutex_ guards the reports and the end, stop and exit state, with changed_
 * notified when a report arrives or the output ends. Shutdown travels the same path: closing the
 * channel lets the writer drain it and close the engine's input, and the end of the engine's
 * output then ends the reader.
 */
#include "platform/react/js/JSInstance.h"

#include <deque>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/foundation/String.h"
#include "platform/react/js/EngineMessages.h"
#include "platform/react/js/EngineProcess.h"
#include "platform/react/js/JsonCodec.h"
#include "platform/react/js/LineSplitter.h"
#include "platform/standin/EndRequest.h"

namespace Microsoft::ReactNative {

namespace {

using Windows::Foundation::ToUtf16;

// How long the engine has to end on its own once its input is closed.
constexpr std::chrono::seconds kGrace{5};

// ToJson escapes line ends inside strings, so the one added here is the only one and a message
// cannot be split in two.
std::string Line(JSValue::ObjectType message) { return ToJson(JSValue(std::move(message))) + '\n'; }

}  // namespace

// The queue of lines for the engine's input: filled from any thread, drained
// by the writer thread. Settlements keep it alive after the instance is gone.
struct JSInstance::Channel {
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<std::string> lines;
  // Set once and never cleared. It stops new lines from entering, but lines already queued are
  // still handed out.
  bool closing = false;

  void Push(std::string line) {
    {
      std::lock_guard lock(mutex);
      if (closing) return;
      lines.push_back(std::move(line));
    }
    ready.notify_one();
  }
  void Close() {
    {
      std::lock_guard lock(mutex);
      closing = true;
    }
    ready.notify_one();
  }
  // The next line, or nullopt once closing and drained.
  std::optional<std::string> Next() {
    std::unique_lock lock(mutex);
    // The predicate is tested before sleeping, so a line pushed while the writer was busy is not
    // missed.
    ready.wait(lock, [&] { return !lines.empty() || closing; });
    // Emptiness decides, not `closing`: with two lines queued at Close, Next returns both and only
    // the third call gives nullopt.
    if (lines.empty()) return std::nullopt;
    std::string line = std::move(lines.front());
    lines.pop_front();
    return line;
  }
};

std::string JSInstanceSettings::DefaultBridgeScript() {
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    std::filesystem::path beside = executable.parent_path() / "Bridge.js";
    // With an error code the lookup answers false instead of throwing, so a failure here also
    // falls back to the build path.
    if (std::filesystem::exists(beside, error)) return beside.string();
  }
  return QUORVEL_JS_BRIDGE_BUILD_PATH;
}

JSInstance::JSInstance(JSInstanceSettings settings)
    : settings_(std::move(settings)), channel_(std::make_shared<Channel>()) {
  std::error_code error;
  if (!std::filesystem::exists(settings_.bridgeScript, error)) {
    Report({JSReport::Kind::LoadError,
            u"The JavaScript bridge " + ToUtf16(settings_.bridgeScript) + u" is missing",
            {},
            {}});
    // No thread will run to set this flag, and without it WaitFor would sit out its timeout.
    // engine_ stays null, which Stop takes as nothing to join or reap.
    std::lock_guard lock(mutex_);
    outputEnded_ = true;
    return;
  }
  try {
    engine_ = std::make_unique<EngineProcess>(settings_.engine,
                                              std::vector<std::string>{settings_.bridgeScript, settings_.bundlePath});
  } catch (std::system_error const& failure) {
    std::u16string engine = ToUtf16(settings_.engine);
    Report({JSReport::Kind::LoadError,
            failure.code() == std::errc::no_such_file_or_directory
                ? u"The JavaScript engine \"" + engine + u"\" was not found on PATH"
                : u"The JavaScript engine \"" + engine + u"\" could not be started: " + ToUtf16(failure.what()),
            {},
            {}});
    std::lock_guard lock(mutex_);
    outputEnded_ = true;
    return;
  }

  JSValue::ObjectType modules;
  for (JSModuleInfo const& module : settings_.modules) {
    JSValue::ArrayType methods(module.methods.begin(), module.methods.end());
    modules.emplace_back(module.name, JSValue(std::move(methods)));
  }
  // Queued before either thread starts, so it is the first line the engine receives, ahead of any
  // render or settlement.
  channel_->Push(Line({{u"type", u"start"}, {u"modules", JSValue(std::move(modules))}}));
  reader_ = std::thread([this] { ReadLoop(); });
  writer_ = std::thread([this] { WriteLoop(); });
}

JSInstance::~JSInstance() { Stop(); }

void JSInstance::Render(std::u16string const& componentName, JSValue initialProps) {
  channel_->Push(Line({{u"type", u"render"}, {u"component", componentName}, {u"props", std::move(initialProps)}}));
}

// Joins the reader thread, so it must not be called from the host's callbacks, which run on that
// thread.
void JSInstance::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    stopped_ = true;
  }
  channel_->Close();
  if (!engine_) return;
  bool ended;
  {
    // Waits for ReadLoop to see the end of the output. This must come before the joins, which have
    // no time limit and would hang on an engine that keeps running.
    std::unique_lock lock(mutex_);
    ended = changed_.wait_for(lock, kGrace, [&] { return outputEnded_; });
  }
  // An engine that does not end (a bundle stuck in a loop) is killed, which
  // also frees a writer blocked on its full input.
  if (!ended) engine_->Kill();
  writer_.join();
  reader_.join();
  // Reaped only after both threads have finished using the engine, and outside the lock because it
  // can block. The grace can be spent twice: up to 5 s for the output to end, then up to 5 s more
  // for the process to exit.
  int status = engine_->Reap(kGrace);
  std::lock_guard lock(mutex_);
  exitStatus_ = status;
}

std::vector<JSReport> JSInstance::Reports() const {
  std::lock_guard lock(mutex_);
  return reports_;
}

std::vector<std::u16string> JSInstance::LoadErrors() const {
  std::lock_guard lock(mutex_);
  std::vector<std::u16string> errors;
  for (JSReport const& report : reports_)
    if (report.kind == JSReport::Kind::LoadError) errors.push_back(report.message);
  return errors;
}

std::optional<JSReport> JSInstance::WaitFor(std::function<bool(JSReport const&)> const& match,
                                            std::chrono::milliseconds timeout, std::size_t from) const {
  std::unique_lock lock(mutex_);
  std::optional<JSReport> found;
  // `match` runs with mutex_ held and may see the same report again at each wake-up, so it must
  // not call this instance's locking methods. Reports are scanned before outputEnded_, so a match
  // is found even after the engine has ended.
  changed_.wait_for(lock, StandIn::EndRequest::Token(), timeout, [&] {
    for (std::size_t i = from; i < reports_.size(); ++i)
      if (match(reports_[i])) {
        found = reports_[i];
        return true;
      }
    return outputEnded_;
  });
  return found;
}

std::optional<JSReport> JSInstance::WaitFor(JSReport::Kind kind, std::chrono::milliseconds timeout) const {
  return WaitFor([kind](JSReport const& report) { return report.kind == kind; }, timeout);
}

std::optional<int> JSInstance::ExitStatus() const {
  std::lock_guard lock(mutex_);
  return exitStatus_;
}

// Call without holding mutex_: it is locked below, and the host's callback may itself read
// Reports.
void JSInstance::Report(JSReport report) {
  // First the host, so that a waiter woken by the report finds the host's
  // state already updated by it.
  if (settings_.onReport) settings_.onReport(report);
  {
    std::lock_guard lock(mutex_);
    reports_.push_back(std::move(report));
  }
  changed_.notify_all();
}

void JSInstance::WriteLoop() {
  while (std::optional<std::string> line = channel_->Next()) {
    if (!engine_->Write(*line)) break;  // the engine has gone; what is left is dropped
  }
  // After a failed write this makes later pushes drop their lines instead of filling a queue that
  // nobody drains. After a normal end the channel is already closed.
  channel_->Close();
  engine_->CloseInput();
}

void JSInstance::ReadLoop() {
  EngineMessages messages(
      settings_.invoke, [this](JSReport report) { Report(std::move(report)); },
      [channel = channel_](std::string line) { channel->Push(std::move(line)); });
  LineSplitter lines;
  // An empty chunk means the end of output. A last line without its '\n' stays in the splitter and
  // is not handled.
  for (std::string chunk = engine_->Read(); !chunk.empty(); chunk = engine_->Read())
    lines.Feed(chunk, [&](std::string_view line) { messages.Handle(line); });
  bool loaded = false;
  {
    std::lock_guard lock(mutex_);
    // A load error counts too, so a bundle that already reported its failure does not get a second
    // one.
    for (JSReport const& report : reports_)
      loaded = loaded || report.kind == JSReport::Kind::Loaded || report.kind == JSReport::Kind::LoadError;
  }
  if (!loaded) Report({JSReport::Kind::LoadError, u"The JavaScript engine ended before the bundle was loaded", {}, {}});
  {
    // Set after the report above, so that a waiter for a load error finds it rather than giving up
    // on the ended output.
    std::lock_guard lock(mutex_);
    outputEnded_ = true;
  }
  changed_.notify_all();
}

}  // namespace Microsoft::ReactNative
