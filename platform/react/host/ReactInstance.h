#pragma once
// A running React instance: started from the host's settings, it looks for
// its bundle in the package, asks every package provider for its package in
// list order, and creates a module through its provider when the module is
// first called. Calls arrive as JavaScript makes them: a module name, a
// method name and an argument array, run on the instance's JavaScript
// thread, answered with the promise of the call.
//
// Two points are kept apart for a JavaScript engine to take over: loading
// the bundle (LoadBundle) and rendering a root view's component (Render).

#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/foundation/Dispatcher.h"
#include "platform/react/JSValue.h"
#include "platform/react/ReactModuleBuilder.h"
#include "platform/react/host/IReactPackageProvider.h"
#include "platform/react/host/ReactInstanceSettings.h"
#include "platform/runtime/IVector.h"

namespace Microsoft::ReactNative {

class ReactRootView;

using PackageProviderList = Windows::Foundation::Collections::IVector<std::shared_ptr<IReactPackageProvider>>;

class ReactInstance {
 public:
  ReactInstance(std::shared_ptr<ReactInstanceSettings> settings, std::shared_ptr<PackageProviderList> providers);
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
  // once the method's delegate has returned; the promise settles when the
  // method's task ends. Fails with E_INVALIDARG for an unknown module or method.
  std::shared_ptr<PromiseCall> CallMethod(std::u16string_view moduleName, std::u16string_view methodName,
                                          JSValue const& arguments);

  std::thread::id JavaScriptThreadId() const { return javaScript_.Id(); }

  // Shows the root view's component; rendered only once the bundle is loaded.
  void Render(ReactRootView const& rootView);

 private:
  struct Module {
    Windows::Foundation::String name;
    ReactModuleProvider provider;
    std::unique_ptr<ReactModuleBuilder> builder;  // set when the module object is created
    Windows::Foundation::IInspectable object;
  };
  class PackageBuilder;

  void LoadBundle();
  void CreatePackages(std::vector<std::shared_ptr<IReactPackageProvider>> const& providers);
  std::shared_ptr<PromiseCall> CallOnJavaScriptThread(std::u16string_view moduleName, std::u16string_view methodName,
                                                      JSValue const& arguments);

  std::shared_ptr<ReactInstanceSettings> settings_;
  mutable std::mutex mutex_;
  bool bundleLoaded_ = false;
  std::vector<Module> modules_;
  int createdModules_ = 0;
  std::vector<Windows::Foundation::String> rendered_;
  Windows::Foundation::DispatcherThread javaScript_;
};

}  // namespace Microsoft::ReactNative
