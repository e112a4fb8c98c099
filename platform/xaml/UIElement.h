/*
 * Gives elements and resource dictionaries a common base over the platform's Object; the classes
 * carry type identity and hold no state of their own.
 */
#pragma once
// The roots of the XAML object tree.

#include <string_view>

#include "platform/foundation/Object.h"

namespace Windows::UI::Xaml {

class DependencyObject : public Windows::Foundation::Object {
 public:
  static constexpr std::u16string_view RuntimeClassName = u"Windows.UI.Xaml.DependencyObject";
};

class UIElement : public DependencyObject {};

class ResourceDictionary : public DependencyObject {
 public:
  static constexpr std::u16string_view RuntimeClassName = u"Windows.UI.Xaml.ResourceDictionary";
};

}  // namespace Windows::UI::Xaml
