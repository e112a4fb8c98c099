#pragma once
// WinUI 2's tree view node, which the application's XAML type information
// describes although no code of the application uses it. The stand-in does
// not link nodes into a tree: a node has no parent and its depth is 0.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/runtime/IVector.h"
#include "platform/xaml/UIElement.h"

namespace Microsoft::UI::Xaml::Controls {

class TreeViewNode : public Windows::UI::Xaml::DependencyObject {
 public:
  static constexpr std::u16string_view RuntimeClassName = u"Microsoft.UI.Xaml.Controls.TreeViewNode";
  using NodeList = Windows::Foundation::Collections::IVector<std::shared_ptr<TreeViewNode>>;

  TreeViewNode();

  bool IsExpanded() const;
  void IsExpanded(bool value);
  bool HasUnrealizedChildren() const;
  void HasUnrealizedChildren(bool value);
  Windows::Foundation::IInspectable Content() const;
  void Content(Windows::Foundation::IInspectable value);
  std::shared_ptr<NodeList> Children() const { return children_; }
  std::int32_t Depth() const { return 0; }
  bool HasChildren() const { return children_->Size() > 0; }
  std::shared_ptr<TreeViewNode> Parent() const { return nullptr; }

 private:
  mutable std::mutex mutex_;
  bool isExpanded_ = false;
  bool hasUnrealizedChildren_ = false;
  Windows::Foundation::IInspectable content_;
  std::shared_ptr<NodeList> children_ = std::make_shared<NodeList>();
};

}  // namespace Microsoft::UI::Xaml::Controls
