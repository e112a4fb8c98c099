#pragma once
// The application's one page: it holds the React root view of the page
// markup and attaches it to the application's React host.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/react/host/ReactRootView.h"
#include "platform/xaml/Controls.h"
#include "platform/xaml/IComponentConnector.h"

namespace quorvel {

class MainPage final : public Windows::UI::Xaml::Controls::Page,
                       public Windows::UI::Xaml::Markup::IComponentConnector,
                       public Windows::UI::Xaml::Markup::IComponentConnector2 {
 public:
  static constexpr std::u16string_view RuntimeClassName = u"quorvel.MainPage";

  MainPage();

  void InitializeComponent();
  void Connect(std::int32_t connectionId, Windows::Foundation::IInspectable const& target) override;
  std::shared_ptr<Windows::UI::Xaml::Markup::IComponentConnector> GetBindingConnector(
      std::int32_t connectionId, Windows::Foundation::IInspectable const& target) override;

  // The named element of the markup, as the tool chain exposes it.
  std::shared_ptr<Microsoft::ReactNative::ReactRootView> const& RootView() const noexcept { return reactRootView; }

 private:
  std::shared_ptr<Microsoft::ReactNative::ReactRootView> reactRootView;
  bool _contentLoaded = false;
};

}  // namespace quorvel
