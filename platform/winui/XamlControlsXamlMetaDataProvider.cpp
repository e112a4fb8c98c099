/*
 * Answers XAML type lookups for a fixed set of WinUI controls. A lookup by TypeName is passed on
 * to the one by full name, which searches kControls and wraps a match in a new ControlType.
 * Lookups share no mutable state, and the type object offers a name but no base type, members or
 * instances.
 */
#include "platform/winui/XamlControlsXamlMetaDataProvider.h"

#include <array>

#include "platform/runtime/Activation.h"

namespace Microsoft::UI::Xaml::XamlTypeInfo {

using Windows::Foundation::IInspectable;
using Windows::Foundation::String;
using Windows::UI::Xaml::Interop::TypeKind;
using Windows::UI::Xaml::Interop::TypeName;
using namespace Windows::UI::Xaml::Markup;

namespace {

constexpr std::array<std::u16string_view, 3> kControls{
    u"Microsoft.UI.Xaml.Controls.NavigationView",
    u"Microsoft.UI.Xaml.Controls.ProgressRing",
    u"Microsoft.UI.Xaml.Controls.TreeView",
};

// A WinUI 2 control as the stand-in knows it: by name only.
class ControlType final : public IXamlType {
 public:
  // Keeps a view and not a copy, so the text must outlive the object; the literals in kControls
  // do, as they last for the whole program.
  explicit ControlType(std::u16string_view name) : name_(name) {}
  String FullName() const override { return String(name_); }
  TypeName UnderlyingType() const override { return TypeName{String(name_), TypeKind::Metadata}; }
  std::shared_ptr<IXamlType> BaseType() const override { return nullptr; }
  bool IsConstructible() const override { return false; }
  bool IsDictionary() const override { return false; }
  bool IsCollection() const override { return false; }
  // Agrees with IsConstructible, which answers false: a caller that checks it first does not get
  // here.
  IInspectable ActivateInstance() const override {
    throw Windows::Foundation::HResultError(Windows::Foundation::HResult::IllegalMethodCall,
                                            u"The stand-in cannot create this control");
  }
  std::shared_ptr<IXamlMember> GetMember(String const&) const override { return nullptr; }

 private:
  std::u16string_view name_;
};

}  // namespace

XamlControlsXamlMetaDataProvider::XamlControlsXamlMetaDataProvider() {
  Windows::Foundation::ActivateClass<XamlControlsXamlMetaDataProvider>();
}

std::shared_ptr<IXamlType> XamlControlsXamlMetaDataProvider::GetXamlType(TypeName const& type) {
  // Only the name takes part; the kind in the TypeName is ignored.
  return GetXamlType(type.Name);
}

std::shared_ptr<IXamlType> XamlControlsXamlMetaDataProvider::GetXamlType(String const& fullName) {
  // The whole name must match exactly: "Microsoft.UI.Xaml.Controls.TreeView" is found, while the
  // same name ending in "TreeViewNode" gives null.
  for (auto name : kControls)
    if (fullName.View() == name) return std::make_shared<ControlType>(name);
  return nullptr;
}

std::vector<XmlnsDefinition> XamlControlsXamlMetaDataProvider::GetXmlnsDefinitions() { return {}; }

}  // namespace Microsoft::UI::Xaml::XamlTypeInfo
