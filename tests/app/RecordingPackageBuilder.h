/*
 * Keeps what a package provider registers, in order, so that tests can compare it with kAppModules
 * or run the module providers themselves. View managers are only counted. A test that wants a
 * refusal sets failAddModule before it calls CreatePackage.
 */
#pragma once
// A package builder that records every call made on it, with the address of
// the provider object that AddModule was handed.

#include <vector>

#include "platform/react/host/IReactPackageProvider.h"

namespace app_test {

class RecordingPackageBuilder final : public Microsoft::ReactNative::IReactPackageBuilder {
 public:
  struct Added {
    Windows::Foundation::String name;
    // The address serves only for comparing identity, as it may outlive what it points to; the
    // copy beside it is the one to call.
    Microsoft::ReactNative::ReactModuleProvider const* object;
    Microsoft::ReactNative::ReactModuleProvider provider;
  };

  void AddModule(Windows::Foundation::String const& moduleName,
                 Microsoft::ReactNative::ReactModuleProvider const& moduleProvider) override {
    // Throwing before the push keeps a refused module out of the list.
    if (failAddModule) throw Windows::Foundation::HResultError(Windows::Foundation::HResult::Fail, u"refused");
    modules.push_back({moduleName, &moduleProvider, moduleProvider});
  }
  void AddViewManager(Windows::Foundation::String const&,
                      Microsoft::ReactNative::ReactViewManagerProvider const&) override {
    ++viewManagers;
  }

  std::vector<Windows::Foundation::String> Names() const {
    std::vector<Windows::Foundation::String> names;
    for (auto const& added : modules) names.push_back(added.name);
    return names;
  }

  std::vector<Added> modules;
  int viewManagers = 0;
  bool failAddModule = false;
};

inline std::vector<Windows::Foundation::String> const kAppModules{u"RNIpSecVpn", u"NativeUtils"};

}  // namespace app_test
