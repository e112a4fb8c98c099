/*
 * Calls ActivateClass for each class's own type on construction and keeps a tree view node's flags
 * and content behind the node's mutex. Getters return copies made under that lock, so callers hold
 * no reference into state that another thread may be writing.
 */
#include "platform/runtime/Activation.h"
#include "platform/winui/TreeViewNode.h"
#include "platform/winui/XamlControlsResources.h"

namespace Microsoft::UI::Xaml::Controls {

XamlControlsResources::XamlControlsResources() { Windows::Foundation::ActivateClass<XamlControlsResources>(); }

TreeViewNode::TreeViewNode() { Windows::Foundation::ActivateClass<TreeViewNode>(); }

bool TreeViewNode::IsExpanded() const {
  std::lock_guard lock(mutex_);
  return isExpanded_;
}

void TreeViewNode::IsExpanded(bool value) {
  std::lock_guard lock(mutex_);
  isExpanded_ = value;
}

bool TreeViewNode::HasUnrealizedChildren() const {
  std::lock_guard lock(mutex_);
  return hasUnrealizedChildren_;
}

void TreeViewNode::HasUnrealizedChildren(bool value) {
  std::lock_guard lock(mutex_);
  hasUnrealizedChildren_ = value;
}

Windows::Foundation::IInspectable TreeViewNode::Content() const {
  std::lock_guard lock(mutex_);
  return content_;
}

void TreeViewNode::Content(Windows::Foundation::IInspectable value) {
  std::lock_guard lock(mutex_);
  // The parameter is already the setter's own copy, so moving it avoids a second one.
  content_ = std::move(value);
}

}  // namespace Microsoft::UI::Xaml::Controls
