/*
 * Keeps a root view's component name, initial properties and host under one mutex. Giving the view
 * a host is what triggers rendering, so the name and properties have to be set first; setting them
 * later only stores them.
 */
#include "platform/react/host/ReactRootView.h"

#include "platform/react/host/ReactNativeHost.h"
#include "platform/runtime/Activation.h"
#include "platform/runtime/TraceAloud.h"

namespace Microsoft::ReactNative {

using Windows::Foundation::String;

ReactRootView::ReactRootView() { Windows::Foundation::ActivateClass<ReactRootView>(); }

String ReactRootView::ComponentName() const {
  std::lock_guard lock(mutex_);
  return componentName_;
}

void ReactRootView::ComponentName(String value) {
  std::lock_guard lock(mutex_);
  componentName_ = std::move(value);
}

std::shared_ptr<ReactNativeHost> ReactRootView::ReactNativeHost() const {
  std::lock_guard lock(mutex_);
  return host_;
}

void ReactRootView::ReactNativeHost(std::shared_ptr<Host> const& value) {
  {
    // The lock ends before the trace and Attach, because both lead back to getters that take this
    // non-recursive mutex. A null host is stored and traced, and nothing is rendered.
    std::lock_guard lock(mutex_);
    host_ = value;
  }
  StandIn::TraceAloud("react: root view of \"" + ComponentName().ToUtf8() + "\" given " +
                      (value ? "a host" : "no host"));
  if (value) value->Attach(*this);
}

JSValueArgWriter ReactRootView::InitialProps() const {
  std::lock_guard lock(mutex_);
  return initialProps_;
}

void ReactRootView::InitialProps(JSValueArgWriter value) {
  std::lock_guard lock(mutex_);
  initialProps_ = std::move(value);
}

}  // namespace Microsoft::ReactNative
