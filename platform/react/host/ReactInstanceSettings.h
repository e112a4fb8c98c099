#pragma once
// The settings from which the React host starts its instance. The stand-in
// starts with the switches of a development host on, and traces each write.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"

namespace Microsoft::ReactNative {

class ReactInstanceSettings : public Windows::Foundation::Object {
 public:
  static constexpr std::u16string_view RuntimeClassName = u"Microsoft.ReactNative.ReactInstanceSettings";

  bool UseWebDebugger() const;
  void UseWebDebugger(bool value);
  bool UseFastRefresh() const;
  void UseFastRefresh(bool value);
  bool UseDeveloperSupport() const;
  void UseDeveloperSupport(bool value);
  Windows::Foundation::String JavaScriptBundleFile() const;
  void JavaScriptBundleFile(Windows::Foundation::String value);
  Windows::Foundation::String JavaScriptMainModuleName() const;
  void JavaScriptMainModuleName(Windows::Foundation::String value);

 private:
  friend class ReactApplication;  // writes its forwarding properties here, traced as its own

  // Stores one setting and traces the write under the name of who wrote it.
  template <class T>
  void Store(T ReactInstanceSettings::*field, T value, char const* name, char const* writer) {
    std::string shown = Show(value);
    {
      std::lock_guard lock(mutex_);
      this->*field = std::move(value);
    }
    TraceWrite(writer, name, shown);
  }
  static std::string Show(bool value) { return value ? "true" : "false"; }
  static std::string Show(Windows::Foundation::String const& value) { return '"' + value.ToUtf8() + '"'; }
  static void TraceWrite(char const* writer, char const* name, std::string const& shown);
  template <class T>
  T Load(T ReactInstanceSettings::*field) const {
    std::lock_guard lock(mutex_);
    return this->*field;
  }

  mutable std::mutex mutex_;
  bool useWebDebugger_ = true;
  bool useFastRefresh_ = true;
  bool useDeveloperSupport_ = true;
  Windows::Foundation::String javaScriptBundleFile_{u""};
  Windows::Foundation::String javaScriptMainModuleName_{u""};
};

}  // namespace Microsoft::ReactNative
