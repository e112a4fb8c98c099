#include "platform/runtime/Activation.h"
#include "platform/winui/TreeViewNode.h"
#include "platform/winui/XamlControlsResources.h"

namespace Microsoft::UI::Xaml::Controls {

XamlControlsResources::XamlControlsResources() { Windows::Foundation::ActivateClass(RuntimeClassName); }

TreeViewNode::TreeViewNode() { Windows::Foundation::ActivateClass(RuntimeClassName); }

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
  content_ = std::move(value);
}

std::int32_t TreeViewNode::Depth() const {
  std::int32_t depth = 0;
  for (auto node = Parent(); node; node = node->Parent()) ++depth;
  return depth;
}

std::shared_ptr<TreeViewNode> TreeViewNode::Parent() const {
  std::lock_guard lock(mutex_);
  return parent_.lock();
}

}  // namespace Microsoft::UI::Xaml::Controls
