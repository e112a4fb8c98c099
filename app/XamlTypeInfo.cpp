/*
 * Answers questions about XAML types from two constant tables, one row per type or member, and
 * wraps a matching row in an object that reads, writes or creates through the row's function
 * pointers. XamlMetaDataProvider passes each type query to one XamlTypeInfoProvider, which tries
 * its cache, then its own table, then the WinUI provider. The XamlType and XamlMember objects it
 * hands out keep a reference to their row and a weak pointer back to the provider, and they
 * resolve base types, members and member types by name only when asked. The provider must
 * therefore be owned by a shared_ptr, and its recursive mutex covers the caches and the list of
 * other providers.
 */
#include "app/XamlTypeInfo.h"

#include <array>
#include <functional>
#include <string_view>

#include "app/MainPage.h"
#include "platform/react/host/ReactApplication.h"
#include "platform/react/host/ReactRootView.h"
#include "platform/runtime/Make.h"
#include "platform/winui/TreeViewNode.h"
#include "platform/winui/XamlControlsResources.h"
#include "platform/winui/XamlControlsXamlMetaDataProvider.h"
#include "platform/xaml/PropertyValue.h"

namespace quorvel::XamlTypeInfo {

using Microsoft::ReactNative::JSValueArgWriter;
using Microsoft::ReactNative::PackageProviderList;
using Microsoft::ReactNative::ReactApplication;
using Microsoft::ReactNative::ReactInstanceSettings;
using Microsoft::ReactNative::ReactNativeHost;
using Microsoft::ReactNative::ReactRootView;
using Microsoft::UI::Xaml::Controls::TreeViewNode;
using Microsoft::UI::Xaml::Controls::XamlControlsResources;
using Windows::Foundation::As;
using Windows::Foundation::BoxValue;
using Windows::Foundation::IInspectable;
using Windows::Foundation::make;
using Windows::Foundation::String;
using Windows::Foundation::UnboxValue;
using Windows::UI::Xaml::Interop::TypeKind;
using Windows::UI::Xaml::Interop::TypeName;
using Windows::UI::Xaml::Markup::IXamlMember;
using Windows::UI::Xaml::Markup::IXamlType;
using Windows::UI::Xaml::Markup::XmlnsDefinition;

namespace {

using Activator = IInspectable (*)();
using Getter = IInspectable (*)(IInspectable const&);
using Setter = void (*)(IInspectable const&, IInspectable const&);

// One type as constant data. The name is the lookup key and is matched exactly, and the base is
// given by name too, so rows may stand in any order. The views point at string literals, which
// live as long as the process.
struct TypeRow {
  std::u16string_view name;
  std::u16string_view baseName;  // empty for none
  // Makes GetMember answer null without looking at the member table.
  bool isSystemType;
  TypeKind kind;
  // A plain function pointer, so a lambda in the table may capture nothing; the object is made
  // only when ActivateInstance calls it.
  Activator activator;  // null: not constructible
  bool isDictionary;
  bool isCollection;
};

// One property as constant data. The long name carries both the declaring type and the member
// name, split at its last dot, so a member name must not contain a dot itself.
struct MemberRow {
  std::u16string_view longName;  // declaring type's full name, '.', member name
  std::u16string_view typeName;
  Getter getter;
  Setter setter;  // null: read only
};

// Shared by a type row and a member row: the member's type is found by comparing text, so both
// must spell the generic name character for character.
constexpr std::u16string_view kProviderList =
    u"Windows.Foundation.Collections.IVector`1<Microsoft.ReactNative.IReactPackageProvider>";
constexpr std::u16string_view kNodeList =
    u"Windows.Foundation.Collections.IVector`1<Microsoft.UI.Xaml.Controls.TreeViewNode>";

// The size comes from the header and must change with the rows: an extra row does not compile,
// while a missing one leaves an empty row at the end. A base chain is followed name by name, for
// example JSValueArgWriter, System.MulticastDelegate, System.Delegate, Object, and stops at the
// empty base of Object.
constexpr std::array<TypeRow, kTypeCount> kTypes{{
    {u"Microsoft.ReactNative.ReactApplication", u"Windows.UI.Xaml.Application", false, TypeKind::Metadata,
     [] { return IInspectable(make<ReactApplication>()); }, false, false},
    {u"Microsoft.UI.Xaml.Controls.XamlControlsResources", u"Windows.UI.Xaml.ResourceDictionary", false,
     TypeKind::Metadata, [] { return IInspectable(make<XamlControlsResources>()); }, true, false},
    {u"quorvel.MainPage", u"Windows.UI.Xaml.Controls.Page", false, TypeKind::Metadata,
     [] { return IInspectable(make<MainPage>()); }, false, false},
    {u"Microsoft.ReactNative.ReactRootView", u"Windows.UI.Xaml.Controls.Grid", false, TypeKind::Metadata,
     [] { return IInspectable(make<ReactRootView>()); }, false, false},
    {u"Microsoft.UI.Xaml.Controls.TreeViewNode", u"Windows.UI.Xaml.DependencyObject", false, TypeKind::Metadata,
     [] { return IInspectable(make<TreeViewNode>()); }, false, false},
    {u"Microsoft.ReactNative.ReactInstanceSettings", u"Object", false, TypeKind::Metadata, nullptr, false, false},
    {u"Microsoft.ReactNative.ReactNativeHost", u"Object", false, TypeKind::Metadata, nullptr, false, false},
    {kProviderList, u"", false, TypeKind::Metadata, nullptr, false, true},
    {u"Microsoft.ReactNative.IReactPackageProvider", u"", false, TypeKind::Metadata, nullptr, false, false},
    {u"Microsoft.ReactNative.JSValueArgWriter", u"System.MulticastDelegate", false, TypeKind::Metadata, nullptr, false,
     false},
    {u"System.MulticastDelegate", u"System.Delegate", true, TypeKind::Metadata, nullptr, false, false},
    {u"System.Delegate", u"Object", true, TypeKind::Metadata, nullptr, false, false},
    {kNodeList, u"", false, TypeKind::Metadata, nullptr, false, true},
    {u"Windows.UI.Xaml.Application", u"", true, TypeKind::Metadata, nullptr, false, false},
    {u"Windows.UI.Xaml.ResourceDictionary", u"", true, TypeKind::Metadata, nullptr, false, false},
    {u"Windows.UI.Xaml.Controls.Grid", u"", true, TypeKind::Metadata, nullptr, false, false},
    {u"Windows.UI.Xaml.Controls.Panel", u"", true, TypeKind::Metadata, nullptr, false, false},
    {u"Windows.UI.Xaml.Controls.Page", u"", true, TypeKind::Metadata, nullptr, false, false},
    {u"Windows.UI.Xaml.Controls.UserControl", u"", true, TypeKind::Metadata, nullptr, false, false},
    {u"Windows.UI.Xaml.DependencyObject", u"", true, TypeKind::Metadata, nullptr, false, false},
    {u"Object", u"", true, TypeKind::Primitive, nullptr, false, false},
    {u"Boolean", u"", true, TypeKind::Primitive, nullptr, false, false},
    {u"String", u"", true, TypeKind::Primitive, nullptr, false, false},
    {u"Int32", u"", true, TypeKind::Primitive, nullptr, false, false},
}};

// Turns the untyped instance into the class that declares the member; every getter and setter
// below goes through it first.
template <class T>
std::shared_ptr<T> Target(IInspectable const& instance) {
  return As<T>(instance);
}

// Scalars, strings and the delegate are boxed on the way out and unboxed on the way in; object
// values are converted instead. The value type passed to UnboxValue has to agree with the type
// name in the same row.
constexpr std::array<MemberRow, kMemberCount> kMembers{{
    {u"Microsoft.ReactNative.ReactApplication.UseDeveloperSupport", u"Boolean",
     [](IInspectable const& i) { return BoxValue(Target<ReactApplication>(i)->UseDeveloperSupport()); },
     [](IInspectable const& i, IInspectable const& v) {
       Target<ReactApplication>(i)->UseDeveloperSupport(UnboxValue<bool>(v));
     }},
    {u"Microsoft.ReactNative.ReactApplication.JavaScriptMainModuleName", u"String",
     [](IInspectable const& i) { return BoxValue(Target<ReactApplication>(i)->JavaScriptMainModuleName()); },
     [](IInspectable const& i, IInspectable const& v) {
       Target<ReactApplication>(i)->JavaScriptMainModuleName(UnboxValue<String>(v));
     }},
    {u"Microsoft.ReactNative.ReactApplication.JavaScriptBundleFile", u"String",
     [](IInspectable const& i) { return BoxValue(Target<ReactApplication>(i)->JavaScriptBundleFile()); },
     [](IInspectable const& i, IInspectable const& v) {
       Target<ReactApplication>(i)->JavaScriptBundleFile(UnboxValue<String>(v));
     }},
    {u"Microsoft.ReactNative.ReactApplication.InstanceSettings", u"Microsoft.ReactNative.ReactInstanceSettings",
     [](IInspectable const& i) { return IInspectable(Target<ReactApplication>(i)->InstanceSettings()); },
     [](IInspectable const& i, IInspectable const& v) {
       // An object reference, so it is converted with As rather than unboxed; its getter likewise
       // returns it without boxing.
       Target<ReactApplication>(i)->InstanceSettings(As<ReactInstanceSettings>(v));
     }},
    {u"Microsoft.ReactNative.ReactApplication.Host", u"Microsoft.ReactNative.ReactNativeHost",
     [](IInspectable const& i) { return IInspectable(Target<ReactApplication>(i)->Host()); }, nullptr},
    {u"Microsoft.ReactNative.ReactApplication.PackageProviders", kProviderList,
     [](IInspectable const& i) { return IInspectable(Target<ReactApplication>(i)->PackageProviders()); }, nullptr},
    {u"Microsoft.ReactNative.ReactRootView.ComponentName", u"String",
     [](IInspectable const& i) { return BoxValue(Target<ReactRootView>(i)->ComponentName()); },
     [](IInspectable const& i, IInspectable const& v) {
       Target<ReactRootView>(i)->ComponentName(UnboxValue<String>(v));
     }},
    {u"Microsoft.ReactNative.ReactRootView.ReactNativeHost", u"Microsoft.ReactNative.ReactNativeHost",
     [](IInspectable const& i) { return IInspectable(Target<ReactRootView>(i)->ReactNativeHost()); },
     [](IInspectable const& i, IInspectable const& v) {
       Target<ReactRootView>(i)->ReactNativeHost(As<ReactNativeHost>(v));
     }},
    {u"Microsoft.ReactNative.ReactRootView.InitialProps", u"Microsoft.ReactNative.JSValueArgWriter",
     [](IInspectable const& i) { return BoxValue(Target<ReactRootView>(i)->InitialProps()); },
     [](IInspectable const& i, IInspectable const& v) {
       // A delegate is not an object of the platform's class hierarchy here, so it travels boxed,
       // as the getter above hands it out.
       Target<ReactRootView>(i)->InitialProps(UnboxValue<JSValueArgWriter>(v));
     }},
    {u"Microsoft.UI.Xaml.Controls.TreeViewNode.IsExpanded", u"Boolean",
     [](IInspectable const& i) { return BoxValue(Target<TreeViewNode>(i)->IsExpanded()); },
     [](IInspectable const& i, IInspectable const& v) { Target<TreeViewNode>(i)->IsExpanded(UnboxValue<bool>(v)); }},
    {u"Microsoft.UI.Xaml.Controls.TreeViewNode.HasUnrealizedChildren", u"Boolean",
     [](IInspectable const& i) { return BoxValue(Target<TreeViewNode>(i)->HasUnrealizedChildren()); },
     [](IInspectable const& i, IInspectable const& v) {
       Target<TreeViewNode>(i)->HasUnrealizedChildren(UnboxValue<bool>(v));
     }},
    {u"Microsoft.UI.Xaml.Controls.TreeViewNode.Content", u"Object",
     [](IInspectable const& i) { return Target<TreeViewNode>(i)->Content(); },
     [](IInspectable const& i, IInspectable const& v) { Target<TreeViewNode>(i)->Content(v); }},
    {u"Microsoft.UI.Xaml.Controls.TreeViewNode.Children", kNodeList,
     [](IInspectable const& i) { return IInspectable(Target<TreeViewNode>(i)->Children()); }, nullptr},
    {u"Microsoft.UI.Xaml.Controls.TreeViewNode.Depth", u"Int32",
     [](IInspectable const& i) { return BoxValue(Target<TreeViewNode>(i)->Depth()); }, nullptr},
    {u"Microsoft.UI.Xaml.Controls.TreeViewNode.HasChildren", u"Boolean",
     [](IInspectable const& i) { return BoxValue(Target<TreeViewNode>(i)->HasChildren()); }, nullptr},
    {u"Microsoft.UI.Xaml.Controls.TreeViewNode.Parent", u"Microsoft.UI.Xaml.Controls.TreeViewNode",
     [](IInspectable const& i) { return IInspectable(Target<TreeViewNode>(i)->Parent()); }, nullptr},
}};

// A member backed by one table row. It holds no state of an instance: the caller passes the
// instance to each read or write.
class XamlMember final : public IXamlMember {
 public:
  XamlMember(std::weak_ptr<XamlTypeInfoProvider> provider, MemberRow const& row)
      : provider_(std::move(provider)), row_(row) {}

  // For "Microsoft.ReactNative.ReactRootView.ComponentName" the last dot precedes "ComponentName",
  // which is returned; TargetType looks up the part before that dot,
  // "Microsoft.ReactNative.ReactRootView".
  String Name() const override { return String(row_.longName.substr(row_.longName.rfind(u'.') + 1)); }
  std::shared_ptr<IXamlType> Type() const override { return Lookup(row_.typeName); }
  std::shared_ptr<IXamlType> TargetType() const override {
    return Lookup(row_.longName.substr(0, row_.longName.rfind(u'.')));
  }
  bool IsReadOnly() const override { return row_.setter == nullptr; }
  IInspectable GetValue(IInspectable const& instance) const override { return row_.getter(instance); }
  void SetValue(IInspectable const& instance, IInspectable const& value) const override {
    // A row without a setter, such as Depth or Host, would otherwise lead to a call through a null
    // pointer.
    if (!row_.setter)
      throw Windows::Foundation::HResultError(Windows::Foundation::HResult::IllegalMethodCall, u"Read-only member");
    row_.setter(instance, value);
  }

 private:
  // Takes a strong reference for the length of the lookup. Once the provider is gone the answer is
  // null, so Type and TargetType can both return null.
  std::shared_ptr<IXamlType> Lookup(std::u16string_view name) const {
    auto provider = provider_.lock();
    return provider ? provider->GetXamlTypeByName(String(name)) : nullptr;
  }
  // Weak, because the provider's cache owns this member: a strong pointer back would form a cycle
  // that is never freed.
  std::weak_ptr<XamlTypeInfoProvider> provider_;
  // Refers into the constant table, so it outlives every member; a row built on the stack must not
  // be passed in.
  MemberRow const& row_;
};

// A type of the tables: the platform's own types are known by name and base
// only; the others can also create instances and have members.
class XamlType final : public IXamlType {
 public:
  // The row must come from the constant table, since only a reference to it is kept.
  XamlType(std::weak_ptr<XamlTypeInfoProvider> provider, TypeRow const& row)
      : provider_(std::move(provider)), row_(row) {}

  String FullName() const override { return String(row_.name); }
  TypeName UnderlyingType() const override { return TypeName{String(row_.name), row_.kind}; }
  // Null means either that the row names no base or that the provider has gone. The base is looked
  // up on each call, and the provider's cache makes repeats cheap.
  std::shared_ptr<IXamlType> BaseType() const override {
    auto provider = provider_.lock();
    return row_.baseName.empty() || !provider ? nullptr : provider->GetXamlTypeByName(String(row_.baseName));
  }
  bool IsConstructible() const override { return row_.activator != nullptr; }
  bool IsDictionary() const override { return row_.isDictionary; }
  bool IsCollection() const override { return row_.isCollection; }
  IInspectable ActivateInstance() const override {
    // Callers can test IsConstructible first; it reads the same pointer.
    if (!row_.activator)
      throw Windows::Foundation::HResultError(Windows::Foundation::HResult::IllegalMethodCall,
                                              u"Type cannot be created");
    // Runs without taking the provider's mutex. For MainPage this runs the constructor, which
    // loads the page markup.
    return row_.activator();
  }
  std::shared_ptr<IXamlMember> GetMember(String const& name) const override {
    auto provider = provider_.lock();
    if (row_.isSystemType || !provider) return nullptr;
    // Only members declared by this very type are found, since the key is its own name plus the
    // member's: "Depth" on TreeViewNode becomes "Microsoft.UI.Xaml.Controls.TreeViewNode.Depth".
    // An inherited member has to be sought through BaseType.
    return provider->GetMemberByLongName(std::u16string(row_.name) + u"." + std::u16string(name.View()));
  }

 private:
  std::weak_ptr<XamlTypeInfoProvider> provider_;
  TypeRow const& row_;
};

}  // namespace

std::shared_ptr<IXamlType> XamlMetaDataProvider::GetXamlType(TypeName const& type) {
  return Provider().GetXamlTypeByType(type);
}

std::shared_ptr<IXamlType> XamlMetaDataProvider::GetXamlType(String const& fullName) {
  return Provider().GetXamlTypeByName(fullName);
}

std::vector<XmlnsDefinition> XamlMetaDataProvider::GetXmlnsDefinitions() { return {}; }

// The mutex guards only the creation, so that concurrent first queries share one provider. The
// returned reference stays valid after the unlock because provider_ is never replaced while this
// object lives.
XamlTypeInfoProvider& XamlMetaDataProvider::Provider() {
  std::lock_guard lock(mutex_);
  // Creation through make_shared is required: without an owning shared_ptr, weak_from_this would
  // give types and members an empty pointer, and their lookups would return null.
  if (!provider_) provider_ = std::make_shared<XamlTypeInfoProvider>();
  return *provider_;
}

// Only the name of the type is used as key; its kind plays no part. A miss goes on to the lookup
// by name, which fills both caches.
std::shared_ptr<IXamlType> XamlTypeInfoProvider::GetXamlTypeByType(TypeName const& type) {
  std::lock_guard lock(mutex_);
  std::u16string key(type.Name.View());
  if (auto found = xamlTypeCacheByType_.find(key); found != xamlTypeCacheByType_.end()) return found->second;
  // Locks mutex_ a second time on the same thread, which is why it is a recursive mutex.
  return GetXamlTypeByName(type.Name);
}

std::shared_ptr<IXamlType> XamlTypeInfoProvider::GetXamlTypeByName(String const& typeName) {
  std::lock_guard lock(mutex_);
  std::u16string key(typeName.View());
  // A nameless query ends here, before it can reach the tables or the other provider.
  if (typeName.IsNull() || key.empty()) return nullptr;
  if (auto found = xamlTypeCacheByName_.find(key); found != xamlTypeCacheByName_.end()) return found->second;
  auto type = CreateXamlType(key);
  // The application's table comes first, so a type described there, such as TreeViewNode, is never
  // asked of the other provider.
  if (!type) type = CheckOtherMetadataProvidersForName(typeName);
  return Cache(key, std::move(type));
}

// Only this file's member table is searched, without asking the other provider. A miss is not
// stored, so an unknown member name scans the table again on every request.
std::shared_ptr<IXamlMember> XamlTypeInfoProvider::GetMemberByLongName(std::u16string const& longMemberName) {
  std::lock_guard lock(mutex_);
  if (auto found = xamlMembers_.find(longMemberName); found != xamlMembers_.end()) return found->second;
  auto member = CreateXamlMember(longMemberName);
  if (member) xamlMembers_.emplace(longMemberName, member);
  return member;
}

std::shared_ptr<IXamlType> XamlTypeInfoProvider::CreateXamlType(std::u16string const& typeName) {
  // A linear scan is enough, as a type that is found is cached and its name does not come here
  // again.
  for (TypeRow const& row : kTypes)
    if (row.name == typeName) return std::make_shared<XamlType>(weak_from_this(), row);
  return nullptr;
}

std::shared_ptr<IXamlMember> XamlTypeInfoProvider::CreateXamlMember(std::u16string const& longMemberName) {
  for (MemberRow const& row : kMembers)
    if (row.longName == longMemberName) return std::make_shared<XamlMember>(weak_from_this(), row);
  return nullptr;
}

// Expects the caller to hold mutex_, as it changes the provider list. The WinUI provider is made
// on the first name that the table lacks, so a program that stays within the table never creates
// it.
std::shared_ptr<IXamlType> XamlTypeInfoProvider::CheckOtherMetadataProvidersForName(String const& typeName) {
  if (!otherProvidersCreated_) {
    otherProvidersCreated_ = true;
    otherProviders_.push_back(make<Microsoft::UI::Xaml::XamlTypeInfo::XamlControlsXamlMetaDataProvider>());
  }
  // The first provider with an answer wins, so the order of the list matters once it holds more
  // than one.
  for (auto const& provider : otherProviders_)
    if (auto type = provider->GetXamlType(typeName)) return type;
  return nullptr;
}

// Stores the type under the name that was asked for and under the name it reports for itself; for
// a row of the table the two are equal. An entry already present is kept, since emplace does not
// overwrite.
std::shared_ptr<IXamlType> XamlTypeInfoProvider::Cache(std::u16string const& key, std::shared_ptr<IXamlType> type) {
  // Null is passed through unstored: it has no underlying type to ask for, and the unknown name is
  // searched for again next time.
  if (type) {
    xamlTypeCacheByName_.emplace(key, type);
    xamlTypeCacheByType_.emplace(std::u16string(type->UnderlyingType().Name.View()), type);
  }
  return type;
}

}  // namespace quorvel::XamlTypeInfo
