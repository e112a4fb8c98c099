#pragma once
// The control into which the React host renders a root component: the one
// that ComponentName names, on the host that ReactNativeHost gives it.

#include <functional>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/foundation/String.h"
#include "platform/react/IJSValueWriter.h"
#include "platform/xaml/Controls.h"

namespace Microsoft::ReactNative {

class ReactNativeHost;

// Writes the initial properties of the root component.
using JSValueArgWriter = std::function<void(IJSValueWriter& writer)>;

class ReactRootView : public Windows::UI::Xaml::Controls::Grid {
  using Host = Microsoft::ReactNative::ReactNativeHost;

 public:
  static constexpr std::u16string_view RuntimeClassName = u"Microsoft.ReactNative.ReactRootView";

  ReactRootView();

  Windows::Foundation::String ComponentName() const;
  void ComponentName(Windows::Foundation::String value);
  std::shared_ptr<Host> ReactNativeHost() const;
  // Starts the host's instance, unless it runs, and renders the component.
  void ReactNativeHost(std::shared_ptr<Host> const& value);
  JSValueArgWriter InitialProps() const;
  void InitialProps(JSValueArgWriter value);

 private:
  mutable std::mutex mutex_;
  Windows::Foundation::String componentName_{u""};
  std::shared_ptr<Host> host_;
  JSValueArgWriter initialProps_;
};

}  // namespace Microsoft::ReactNative
