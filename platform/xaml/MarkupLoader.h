#pragma once
// The markup loader behind Application::LoadComponent.

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"

namespace Windows::UI::Xaml::Markup {

// Reads the markup that a package URI names and builds it into `component`,
// a page: every element is created through the current application's XAML
// metadata provider, its attributes are set through the type's members, and
// each element that carries a connection id is handed to the component's
// IComponentConnector before its children are built.
void LoadMarkup(Windows::Foundation::IInspectable const& component, Windows::Foundation::String const& uri);

}  // namespace Windows::UI::Xaml::Markup
