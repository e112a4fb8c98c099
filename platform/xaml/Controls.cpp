/*
 * Constructing a Page activates its platform class through the activation runtime.
 */
#include "platform/xaml/Controls.h"

#include "platform/runtime/Activation.h"

namespace Windows::UI::Xaml::Controls {

Page::Page() { Windows::Foundation::ActivateClass<Page>(); }

}  // namespace Windows::UI::Xaml::Controls
