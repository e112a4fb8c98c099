/*
 * Starts a React instance from its settings and carries calls and reports between the JavaScript
 * engine and the native modules. The constructor looks for the bundle, collects the module
 * registrations and only then runs the bundle; Render later asks the engine for a component and
 * waits for the answer. Calls from the engine and from CallMethod meet in Call on the JavaScript
 * thread, where module objects are created. mutex_ guards the state that other threads read, and
 * it is not held while a provider's code runs.
 */
#include "platform/react/host/ReactInstance.h"

#include <chrono>
#include <filesystem>
#include <future>

#include "platform/foundation/HResultError.h"
#include "platform/react/host/ReactRootView.h"
#include "platform/runtime/Package.h"
#include "platform/runtime/TraceAloud.h"

namespace Microsoft::ReactNative {

using Windows::Foundation::HResultError;
using Windows::Foundation::String;
using Windows::Foundation::ToUtf8;
namespace HResult = Windows::Foundation::HResult;

namespace {
std::string OnOff(bool value) { return value ? "on" : "off"; }

// How long the host waits for the bundle to load, or to render a component.
constexpr std::chrono::seconds kJavaScriptAnswer{30};
}  // namespace

// Keeps what one provider registers, in order.
class ReactInstance::PackageBuilder final : public IReactPackageBuilder {
 public:
  // Holds a reference to a vector on the stack of CreatePackages, so the builder is of use only
  // while that method runs.
  explicit PackageBuilder(std::vector<Module>& modules) : modules_(modules) {}
  void AddModule(String const& moduleName, ReactModuleProvider const& moduleProvider) override {
    StandIn::TraceAloud("react: AddModule " + moduleName.ToUtf8());
    // Only the provider is stored here; the builder and the object stay null until ModuleBuilder
    // first needs the module. Names are not checked for duplicates.
    modules_.push_back(Module{moduleName, moduleProvider, nullptr, nullptr});
  }
  void AddViewManager(String const& viewManagerName, ReactViewManagerProvider const&) override {
    // The stand-in renders nothing, so it has no use for view managers.
    StandIn::TraceAloud("react: AddViewManager " + viewManagerName.ToUtf8());
  }

 private:
  std::vector<Module>& modules_;
};

ReactInstance::ReactInstance(std::shared_ptr<ReactInstanceSettings> settings,
                             std::shared_ptr<PackageProviderList> const& providers)
    : settings_(std::move(settings)) {
  // Reads settings_ and not the parameter, which has been moved from by now.
  StandIn::TraceAloud("react: start instance (bundle \"" + settings_->JavaScriptBundleFile().ToUtf8() +
                      "\", web debugger " + OnOff(settings_->UseWebDebugger()) + ", fast refresh " +
                      OnOff(settings_->UseFastRefresh()) + ", developer support " +
                      OnOff(settings_->UseDeveloperSupport()) + ")");
  std::optional<std::filesystem::path> bundle = FindBundle();
  // Must come before RunBundle, which tells the engine the methods of the modules registered here.
  // Without a bundle the packages are still registered, so CallMethod works while engine_ stays
  // null.
  CreatePackages(providers->Items());
  if (bundle) RunBundle(*bundle);
}

// The engine's callbacks hold a bare pointer to this instance, so the engine is stopped before any
// member is destroyed.
ReactInstance::~ReactInstance() {
  // Holders of the engine may outlive the instance; the engine ends with it.
  if (engine_) engine_->Stop();
}

std::optional<std::filesystem::path> ReactInstance::FindBundle() const {
  std::string name = settings_->JavaScriptBundleFile().ToUtf8();
  std::string file = name + ".bundle";
  std::filesystem::path path;
  try {
    path = Windows::ApplicationModel::Package::Resolve(String(u"ms-appx:///" + Windows::Foundation::ToUtf16(file)));
  } catch (HResultError const&) {
    StandIn::TraceAloud("react: bundle \"" + name + "\" failed to load: not a file of the package");
    return std::nullopt;
  }
  std::error_code error;
  // An empty name is refused even if a file called ".bundle" exists. The overload with an error
  // code reports a failed lookup as false instead of throwing.
  if (name.empty() || !std::filesystem::is_regular_file(path, error)) {
    StandIn::TraceAloud("react: bundle \"" + name + "\" failed to load: no " + file + " in the package");
    return std::nullopt;
  }
  return path;
}

void ReactInstance::RunBundle(std::filesystem::path const& bundle) {
  JSInstanceSettings engine;
  engine.bundlePath = bundle.string();
  std::promise<void> created;
  // Modules may be created on the JavaScript thread only, so the work is posted there. The task
  // uses this method's locals by reference, which holds because the method waits for it below.
  javaScript_.Get().Post([&] {
    // ModuleNames returns a copy and releases mutex_, which ModuleBuilder then locks again for
    // each name.
    for (String const& name : ModuleNames())
      if (ReactModuleBuilder const* builder = ModuleBuilder(name.View()))
        engine.modules.push_back({std::u16string(name.View()), builder->MethodNames()});
    created.set_value();
  });
  created.get_future().get();
  engine.invoke = [this](std::u16string const& moduleName, std::u16string const& methodName, JSValue const& arguments,
                         JSSettlement settle) {
    // The names and arguments are captured by value because the engine's call returns before the
    // posted task has to run.
    bool posted = javaScript_.Get().Post([this, moduleName, methodName, arguments, settle]() mutable {
      Call(moduleName, methodName, arguments, std::move(settle));
    });
    // The engine rejects the call with the record of this failure.
    if (!posted) throw HResultError(HResult::IllegalMethodCall, u"The React instance has ended");
  };
  // The path is copied into the callback, since reports go on arriving after this method and the
  // constructor's local have ended.
  engine.onReport = [this, bundle](JSReport const& report) { OnJavaScriptReport(report, bundle); };
  engine_ = std::make_shared<JSInstance>(std::move(engine));
  // The bundle has loaded, or failed to, before the instance is used.
  engine_->WaitFor(
      [](JSReport const& report) {
        return report.kind == JSReport::Kind::Loaded || report.kind == JSReport::Kind::LoadError;
      },
      kJavaScriptAnswer);
}

// Only Loaded changes the instance's state; the other kinds are traced or ignored. After a load
// error bundleLoaded_ stays false, and Render then turns every view away.
void ReactInstance::OnJavaScriptReport(JSReport const& report, std::filesystem::path const& bundle) {
  std::string name = settings_->JavaScriptBundleFile().ToUtf8();
  switch (report.kind) {
    case JSReport::Kind::Loaded: {
      {
        std::lock_guard lock(mutex_);
        bundleLoaded_ = true;
      }
      StandIn::TraceAloud("react: bundle \"" + name + "\" loaded from " + bundle.string());
      break;
    }
    case JSReport::Kind::LoadError:
      StandIn::TraceAloud("react: bundle \"" + name + "\" failed to load: " + ToUtf8(report.message));
      break;
    case JSReport::Kind::Rendered: break;  // traced by Render
    case JSReport::Kind::Finished:
      StandIn::TraceAloud("react: component \"" + ToUtf8(report.component) + "\" finished");
      break;
    case JSReport::Kind::Error: StandIn::TraceAloud("react: JavaScript error: " + ToUtf8(report.message)); break;
  }
}

// Providers fill a local vector, which is published under the lock in one step. If the second of
// three providers throws after adding one module, that module and those of the first are kept, and
// the third is never asked.
void ReactInstance::CreatePackages(std::vector<std::shared_ptr<IReactPackageProvider>> const& providers) {
  std::vector<Module> registered;
  PackageBuilder builder(registered);
  std::size_t number = 0;
  try {
    for (auto const& provider : providers) {
      StandIn::TraceAloud("react: package provider " + std::to_string(++number) + " of " +
                          std::to_string(providers.size()) + ": CreatePackage");
      provider->CreatePackage(builder);
    }
  } catch (...) {
    // A failed instance keeps what was registered before the failure; the
    // application goes on running, as with a bundle that fails to load.
    HResultError failure = HResultError::From(std::current_exception());
    StandIn::TraceAloud("react: instance failed: " + failure.Message().ToUtf8());
  }
  std::lock_guard lock(mutex_);
  // The only write to the vector itself. ModuleBuilder uses pointers to its elements outside the
  // lock, so adding or removing modules later would leave them dangling.
  modules_ = std::move(registered);
}

bool ReactInstance::IsBundleLoaded() const {
  std::lock_guard lock(mutex_);
  return bundleLoaded_;
}

std::vector<String> ReactInstance::ModuleNames() const {
  std::lock_guard lock(mutex_);
  std::vector<String> names;
  for (Module const& module : modules_) names.push_back(module.name);
  return names;
}

int ReactInstance::CreatedModules() const {
  std::lock_guard lock(mutex_);
  return createdModules_;
}

std::vector<String> ReactInstance::RenderedComponents() const {
  std::lock_guard lock(mutex_);
  return rendered_;
}

void ReactInstance::Render(ReactRootView const& rootView) {
  std::string component = rootView.ComponentName().ToUtf8();
  // Also guards engine_, which is null without a bundle: the flag is set only by a report from the
  // engine.
  if (!IsBundleLoaded()) {
    StandIn::TraceAloud("react: component \"" + component + "\" not rendered: no bundle");
    return;
  }
  JSValue initialProps;
  // Without a writer the properties stay a default JSValue.
  if (JSValueArgWriter const& writeProps = rootView.InitialProps()) {
    JSValueTreeWriter writer;
    writeProps(writer);
    initialProps = writer.Value();
  }
  std::u16string name(rootView.ComponentName().View());
  // Counted before the request, so that the wait skips answers to an earlier render of the same
  // component yet cannot miss a quick answer to this one. With 4 reports so far, the search starts
  // at index 4.
  std::size_t from = engine_->Reports().size();
  engine_->Render(name, std::move(initialProps));
  std::optional<JSReport> outcome = engine_->WaitFor(
      [&](JSReport const& report) {
        // An error that names no component, or another one, does not end the wait.
        return report.component == name &&
               (report.kind == JSReport::Kind::Rendered || report.kind == JSReport::Kind::LoadError ||
                report.kind == JSReport::Kind::Error);
      },
      kJavaScriptAnswer, from);
  if (!outcome || outcome->kind != JSReport::Kind::Rendered) {
    if (!outcome) StandIn::TraceAloud("react: component \"" + component + "\" not rendered: the bundle did not answer");
    return;  // what the bundle reported has been traced
  }
  {
    std::lock_guard lock(mutex_);
    rendered_.push_back(rootView.ComponentName());
  }
  StandIn::TraceAloud("react: render component \"" + component + "\" into its root view");
}

void ReactInstance::CallMethod(std::u16string_view moduleName, std::u16string_view methodName, JSValue const& arguments,
                               MethodSettlement settle) {
  // On the JavaScript thread the call is made directly; posting it and waiting would block the
  // very thread that has to run it.
  if (javaScript_.Get().HasThreadAccess()) return Call(moduleName, methodName, arguments, std::move(settle));
  std::promise<void> returned;
  // Capturing by reference is sound because the caller blocks until the task has finished.
  bool posted = javaScript_.Get().Post([&] {
    try {
      Call(moduleName, methodName, arguments, std::move(settle));
      returned.set_value();
    } catch (...) {
      // Carries an exception over to the calling thread, where get() throws it again.
      returned.set_exception(std::current_exception());
    }
  });
  if (!posted) {
    // The refused task never ran, so settle has not been moved from and can still take the
    // rejection.
    settle(false, RejectionArguments(std::make_exception_ptr(
                      HResultError(HResult::IllegalMethodCall, u"The React instance has ended"))));
    return;
  }
  returned.get_future().get();
}

void ReactInstance::Call(std::u16string_view moduleName, std::u16string_view methodName, JSValue const& arguments,
                         MethodSettlement settle) {
  ReactModuleBuilder const* builder = nullptr;
  // Covers only the lookup and the creation of the module. Afterwards settle is moved into the
  // builder's call and could no longer be used for a rejection here.
  try {
    builder = ModuleBuilder(moduleName);
    if (!builder) throw HResultError(HResult::InvalidArg, u"No such module: " + std::u16string(moduleName));
  } catch (...) {
    settle(false, RejectionArguments(std::current_exception()));
    return;
  }
  // The arguments may hold a password: only the names are traced.
  StandIn::TraceAloud("react: call " + ToUtf8(moduleName) + "." + ToUtf8(methodName));
  builder->Call(methodName, arguments, std::move(settle));
}

ReactModuleBuilder const* ReactInstance::ModuleBuilder(std::u16string_view moduleName) {
  Module* module = nullptr;
  {
    std::lock_guard lock(mutex_);
    for (Module& candidate : modules_) {
      // The match is exact, including case, and the first registration wins: a second module of
      // the same name is never created.
      if (candidate.name.View() != moduleName) continue;
      module = &candidate;
      break;
    }
  }
  if (!module) return nullptr;
  if (!module->builder) {
    // Outside the lock: a provider is the module's own code, which may ask
    // the instance what it holds.
    StandIn::TraceAloud("react: create module " + module->name.ToUtf8());
    auto created = std::make_unique<ReactModuleBuilder>();
    module->object = module->provider(*created);
    // Stored only after the provider has returned. If it throws, the builder stays null, the
    // module is not counted, and the next call tries again.
    module->builder = std::move(created);
    std::lock_guard lock(mutex_);
    ++createdModules_;
  }
  return module->builder.get();
}

}  // namespace Microsoft::ReactNative
