/*
 * Gives each setting a getter that reads it under the lock and a setter that stores it and then
 * traces the write. The accessors only pass a member pointer to Load or Store, so the locking and
 * the order of storing and tracing are decided in one place.
 */
#include "platform/react/host/ReactInstanceSettings.h"

#include "platform/runtime/TraceAloud.h"

namespace Microsoft::ReactNative {

using Windows::Foundation::String;
using S = ReactInstanceSettings;

// Called by Store after it has released the lock. UseFastRefresh(false), for example, traces
// "react: instance settings UseFastRefresh = false".
void S::TraceWrite(char const* writer, char const* name, std::string const& shown) {
  StandIn::TraceAloud(std::string("react: ") + writer + " " + name + " = " + shown);
}

constexpr char const* kSelf = "instance settings";

bool S::UseWebDebugger() const { return Load(&S::useWebDebugger_); }
void S::UseWebDebugger(bool value) { Store(&S::useWebDebugger_, value, "UseWebDebugger", kSelf); }
bool S::UseFastRefresh() const { return Load(&S::useFastRefresh_); }
void S::UseFastRefresh(bool value) { Store(&S::useFastRefresh_, value, "UseFastRefresh", kSelf); }
bool S::UseDeveloperSupport() const { return Load(&S::useDeveloperSupport_); }
void S::UseDeveloperSupport(bool value) { Store(&S::useDeveloperSupport_, value, "UseDeveloperSupport", kSelf); }
String S::JavaScriptBundleFile() const { return Load(&S::javaScriptBundleFile_); }
void S::JavaScriptBundleFile(String value) {
  Store(&S::javaScriptBundleFile_, std::move(value), "JavaScriptBundleFile", kSelf);
}
String S::JavaScriptMainModuleName() const { return Load(&S::javaScriptMainModuleName_); }
void S::JavaScriptMainModuleName(String value) {
  Store(&S::javaScriptMainModuleName_, std::move(value), "JavaScriptMainModuleName", kSelf);
}

}  // namespace Microsoft::ReactNative
