#pragma once
// A running React instance: started from the host's settings, it looks for
// its bundle in the package, asks every package provider for its package in
// list order, and creates a module through its provider when the module is
// first called. Calls arrive as JavaScript makes them: a module name, a
// method name and an argument array, run on the instance's JavaScript
// thread, answered with the promise of the call.
//
// The bundle runs in a JavaScript engine (JSInstance) once the packages are
// created: the modules are created then, as a bundle that requires them at
// load would, so that the engine knows their methods. The bundle's calls
// reach the modules on the JavaScript thread; a bundle that is missing, does
// not load or does not register the root view's component is a load error,
// traced, and the application goes on running.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/foundation/Dispatcher.h"
#include "platform/react/JSValue.h"
#include "platform/react/ReactModuleBuilder.h"
#include "platform/react/host/IReactPackageProvider.h"
#include "platform/react/host/ReactInstanceSettings.h"
#include "platform/react/js/JSInstance.h"
#include "platform/runtime/IVector.h"

namespace Microsoft::ReactNative {

class ReactRootView;

using PackageProviderList = Windows::Foundation::Collections::IVector<std::shared_ptr<IReactPackageProvider>>;

class ReactInstance {
 public:
  ReactInstance(std::shared_ptr<ReactInstanceSettings> settings, std::shared_ptr<PackageProviderList> const& providers);
  ~ReactInstance();
  ReactInstance(ReactInstance const&) = delete;
  ReactInstance& operator=(ReactInstance const&) = delete;

  bool IsBundleLoaded() const;
  // The registered module names, in order of registration.
  std::vector<Windows::Foundation::String> ModuleNames() const;
  // The number of module objects created so far.
  int CreatedModules() const;
  // The components rendered so far, in order.
  std::vector<Windows::Foundation::String> RenderedComponents() const;

  // Calls a method as JavaScript does, on the JavaScript thread, and returns
  // once the method's delegate has returned; `settle` receives the promise's
  // settlement when the method's task ends. A call that cannot be made (an
  // unknown module or method, a module provider or a delegate that throws,
  // an instance that has ended) is rejected with the error record.
  void CallMethod(std::u16string_view moduleName, std::u16string_view methodName, JSValue const& arguments,
                  MethodSettlement settle);

  std::thread::id JavaScriptThreadId() const { return javaScript_.Id(); }
  // The engine that runs the bundle; null when the package has no bundle.
  std::shared_ptr<JSInstance> JavaScript() const { return engine_; }

  // Shows the root view's component; rendered only once the bundle is loaded.
  void Render(ReactRootView const& rootView);

 private:
  struct Module {
    Windows::Foundation::String name;
    ReactModuleProvider provider;
    // Set when the module object is created; read and written on the
    // JavaScript thread only.
    std::unique_ptr<ReactModuleBuilder> builder;
    Windows::Foundation::IInspectable object;
  };
  class PackageBuilder;

  std::optional<std::filesystem::path> FindBundle() const;
  void CreatePackages(std::vector<std::shared_ptr<IReactPackageProvider>> const& providers);
  void RunBundle(std::filesystem::path const& bundle);
  void OnJavaScriptReport(JSReport const& report, std::filesystem::path const& bundle);
  // On the JavaScript thread: the module's builder, the module created on
  // first use; null for an unknown module.
  ReactModuleBuilder const* ModuleBuilder(std::u16string_view moduleName);
  // On the JavaScript thread: the road of every call, the engine's and those by name.
  void Call(std::u16string_view moduleName, std::u16string_view methodName, JSValue const& arguments,
            MethodSettlement settle);

  std::shared_ptr<ReactInstanceSettings> settings_;
  mutable std::mutex mutex_;
  bool bundleLoaded_ = false;
  std::vector<Module> modules_;
  int createdModules_ = 0;
  std::vector<Windows::Foundation::String> rendered_;
  Windows::Foundation::DispatcherThread javaScript_;
  // Last: it stops before the JavaScript thread that serves its calls.
  std::shared_ptr<JSInstance> engine_;
};

}  // namespace Microsoft::ReactNative
