#pragma once
// The view of the application's window: full-screen mode, its minimum size,
// and the launch size and windowing mode that the platform keeps for later
// launches of the application.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/foundation/Object.h"
#include "platform/xaml/Size.h"

namespace Windows::UI::ViewManagement {

enum class ApplicationViewWindowingMode : std::int32_t {
  Auto = 0,
  PreferredLaunchViewSize = 1,
  FullScreen = 2,
  CompactOverlay = 3,
  Maximized = 4,
};

class ApplicationView : public Windows::Foundation::Object {
 public:
  static constexpr std::u16string_view RuntimeClassName = u"Windows.UI.ViewManagement.ApplicationView";

  // The view of the current window; the same object on every call.
  static std::shared_ptr<ApplicationView> GetForCurrentView();

  // True when the platform grants full-screen mode.
  bool TryEnterFullScreenMode();
  bool IsFullScreenMode() const;
  void SetPreferredMinSize(Windows::Foundation::Size minSize);
  // The minimum size last asked for, if any.
  std::optional<Windows::Foundation::Size> PreferredMinSize() const;

  static Windows::Foundation::Size PreferredLaunchViewSize();
  static void PreferredLaunchViewSize(Windows::Foundation::Size value);
  static ApplicationViewWindowingMode PreferredLaunchWindowingMode();
  static void PreferredLaunchWindowingMode(ApplicationViewWindowingMode value);
};

}  // namespace Windows::UI::ViewManagement
