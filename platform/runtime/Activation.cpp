/*
 * Decides whether a platform class may be activated by name, and records the activations. A class
 * counts as provided while it is in the fixed package list and not in the withdrawn one. Statics
 * lookups and activations both pass that check, but only an activation goes on to be recorded. The
 * changing lists are globals of the process behind one mutex, not members of the catalog.
 */
#include "platform/runtime/Activation.h"

#include <algorithm>
#include <mutex>

#include "platform/foundation/HResultError.h"
#include "platform/runtime/TraceAloud.h"

namespace StandIn {
namespace {

using Windows::Foundation::String;

// What the package registers: the platform's XAML classes, React Native for
// Windows, its AsyncStorage component and WinUI 2.
std::vector<std::u16string> const& PackageClasses() {
  static std::vector<std::u16string> const classes{
      u"Windows.UI.Xaml.Application",
      u"Windows.UI.Xaml.Window",
      u"Windows.UI.Xaml.Controls.Frame",
      u"Windows.UI.Xaml.Controls.Page",
      u"Windows.UI.ViewManagement.ApplicationView",
      u"Microsoft.ReactNative.ReactApplication",
      u"Microsoft.ReactNative.ReactRootView",
      u"ReactNativeAsyncStorage.ReactPackageProvider",
      u"Microsoft.UI.Xaml.Controls.XamlControlsResources",
      u"Microsoft.UI.Xaml.Controls.TreeViewNode",
      u"Microsoft.UI.Xaml.XamlTypeInfo.XamlControlsXamlMetaDataProvider",
  };
  return classes;
}

std::mutex mutex;
std::vector<std::u16string> withdrawn;
std::vector<std::u16string> activations;

}  // namespace

ActivationCatalog::ActivationCatalog() = default;

ActivationCatalog& ActivationCatalog::Instance() {
  static ActivationCatalog catalog;
  return catalog;
}

void ActivationCatalog::Withdraw(std::u16string_view className) {
  std::lock_guard lock(mutex);
  // Withdrawing a name twice is harmless: lookups only ask whether it is present, and Reset clears
  // the whole list.
  withdrawn.emplace_back(className);
}

void ActivationCatalog::Reset() {
  std::lock_guard lock(mutex);
  withdrawn.clear();
  activations.clear();
}

bool ActivationCatalog::Provides(std::u16string_view className) const {
  // The package list never changes once built, so it needs no lock.
  auto const& classes = PackageClasses();
  std::lock_guard lock(mutex);
  return std::find(classes.begin(), classes.end(), className) != classes.end() &&
         std::find(withdrawn.begin(), withdrawn.end(), className) == withdrawn.end();
}

std::vector<std::u16string> ActivationCatalog::Activations() const {
  std::lock_guard lock(mutex);
  return activations;
}

void ActivationCatalog::Check(std::u16string_view className) const {
  if (Provides(className)) return;
  // Traced before the throw, so the missing class shows even if a caller handles the error.
  TraceAloud("runtime: class not registered: " + Windows::Foundation::ToUtf8(className));
  throw Windows::Foundation::HResultError(Windows::Foundation::HResult::ClassNotRegistered,
                                          u"Class not registered: " + std::u16string(className));
}

void ActivationCatalog::Record(std::u16string_view className) {
  {
    // The lock ends before the trace is written, so slow output does not hold up other threads.
    std::lock_guard lock(mutex);
    activations.emplace_back(className);
  }
  TraceAloud("runtime: activate " + Windows::Foundation::ToUtf8(className));
}

}  // namespace StandIn

namespace Windows::Foundation {

void GetActivationFactory(std::u16string_view className) { StandIn::ActivationCatalog::Instance().Check(className); }

void ActivateClass(std::u16string_view className) {
  auto& catalog = StandIn::ActivationCatalog::Instance();
  // Must come first: it throws for a missing class, which therefore never enters the record.
  catalog.Check(className);
  catalog.Record(className);
}

}  // namespace Windows::Foundation
