/*
 * Builds a page's object tree from markup in the package. LoadMarkup reads and parses the text,
 * then gives the root to a Builder, which fills the component that already exists. Below the root,
 * Build creates an element through the metadata provider, Apply sets its members from the
 * attributes, and Build then connects it and recurses into its children. Each element works on its
 * own copy of the prefix scope, so a declaration reaches its descendants but not its siblings.
 */
#include "platform/xaml/MarkupLoader.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/runtime/Package.h"
#include "platform/runtime/TraceAloud.h"
#include "platform/xaml/Application.h"
#include "platform/xaml/Controls.h"
#include "platform/xaml/IComponentConnector.h"
#include "platform/xaml/IXamlMetadataProvider.h"
#include "platform/xaml/PropertyValue.h"
#include "platform/xaml/XmlElement.h"

namespace Windows::UI::Xaml::Markup {
namespace {

using Windows::Foundation::As;
using Windows::Foundation::BoxValue;
using Windows::Foundation::HResultError;
using Windows::Foundation::IInspectable;
using Windows::Foundation::String;
using Windows::Foundation::ToUtf16;

constexpr std::int32_t kXamlParseFailed = static_cast<std::int32_t>(0x802B000A);
constexpr std::int32_t kFileNotFound = static_cast<std::int32_t>(0x80070002);
constexpr std::string_view kPresentation = "http://schemas.microsoft.com/winfx/2006/xaml/presentation";
constexpr std::string_view kXaml = "http://schemas.microsoft.com/winfx/2006/xaml";
constexpr std::string_view kCompatibility = "http://schemas.openxmlformats.org/markup-compatibility/2006";

[[noreturn]] void Fail(std::string const& what) { throw HResultError(kXamlParseFailed, ToUtf16(what)); }

// The prefixes in force on one element: prefix to XML namespace.
using Scope = std::map<std::string, std::string>;

class Builder {
 public:
  Builder(IInspectable component, std::shared_ptr<IXamlMetadataProvider> provider)
      : component_(std::move(component)), provider_(std::move(provider)) {}

  // The component is itself the page, so the root is checked and filled in place, with no
  // activation and no Connect call.
  void Root(StandIn::Xml::Element const& root) {
    Scope scope = Enter(root, Scope{});
    if (FullName(root.name, scope) != u"Windows.UI.Xaml.Controls.Page") Fail("the markup's root is not a Page");
    auto page = As<Controls::Page>(component_);
    // The root's attributes are looked up through the metadata entry for Page, not through one for
    // the component's own class.
    auto type = provider_->GetXamlType(String(u"Windows.UI.Xaml.Controls.Page"));
    if (!type) Fail("the application's metadata does not know Page");
    Apply(root, scope, *type, page);
    if (root.children.size() > 1) Fail("a page has one content element");
    for (auto const& child : root.children) page->Content(As<UIElement>(Build(child, scope)));
  }

 private:
  // The parent's scope comes in by value, so declarations change this element's copy alone, and a
  // redeclared prefix replaces the inherited one. The empty key holds the default namespace.
  Scope Enter(StandIn::Xml::Element const& element, Scope scope) {
    for (auto const& attribute : element.attributes) {
      if (attribute.name == "xmlns") scope[""] = attribute.value;
      else if (attribute.name.rfind("xmlns:", 0) == 0) scope[attribute.name.substr(6)] = attribute.value;
    }
    return scope;
  }

  static std::pair<std::string, std::string> Split(std::string const& qualified) {
    auto colon = qualified.find(':');
    if (colon == std::string::npos) return {"", qualified};
    return {qualified.substr(0, colon), qualified.substr(colon + 1)};
  }

  // Maps a qualified name to a type name through the scope. With the prefix local bound to
  // "using:App", "local:Card" becomes "App.Card"; an unprefixed "Button" under the presentation
  // namespace becomes "Windows.UI.Xaml.Controls.Button". A dot in the local part would mean
  // property element syntax, which is refused.
  std::u16string FullName(std::string const& qualified, Scope const& scope) {
    auto [prefix, local] = Split(qualified);
    if (local.find('.') != std::string::npos) Fail("property elements are not supported: " + qualified);
    auto found = scope.find(prefix);
    if (found == scope.end()) Fail("undeclared prefix of " + qualified);
    std::string const& ns = found->second;
    if (ns == kPresentation) return ToUtf16("Windows.UI.Xaml.Controls." + local);
    if (ns.rfind("using:", 0) == 0) return ToUtf16(ns.substr(6) + "." + local);
    Fail("unknown XML namespace " + ns);
  }

  IInspectable Build(StandIn::Xml::Element const& element, Scope const& outer) {
    Scope scope = Enter(element, outer);
    std::u16string fullName = FullName(element.name, scope);
    auto type = provider_->GetXamlType(String(fullName));
    if (!type) Fail("unknown type " + element.name);
    if (!type->IsConstructible()) Fail("type " + element.name + " cannot be created");
    IInspectable instance = type->ActivateInstance();
    std::optional<std::int32_t> connectionId = Apply(element, scope, *type, instance);
    // The test is for presence, not value, so an id of 0 is connected too.
    if (connectionId) As<IComponentConnector>(component_)->Connect(*connectionId, instance);
    if (!element.children.empty()) {
      // The cast is made only when there are children, so a leaf element need not be a Panel.
      auto panel = As<Controls::Panel>(instance);
      for (auto const& child : element.children) panel->Children()->Append(As<UIElement>(Build(child, scope)));
    }
    return instance;
  }

  // Sets the element's members; answers its connection id, if any.
  std::optional<std::int32_t> Apply(StandIn::Xml::Element const& element, Scope const& scope, IXamlType const& type,
                                    IInspectable const& instance) {
    std::optional<std::int32_t> connectionId;
    std::string ignorable;
    for (auto const& attribute : element.attributes) {
      auto [prefix, local] = Split(attribute.name);
      if (attribute.name == "xmlns" || prefix == "xmlns") continue;
      // An unprefixed attribute gets an empty namespace instead of the default one, as XML applies
      // default namespaces to elements only. An undeclared prefix becomes "?", which matches no
      // known namespace and so ends in the failure below unless the prefix is ignorable.
      std::string ns = prefix.empty() ? std::string() : scope.count(prefix) ? scope.at(prefix) : std::string("?");
      if (ns == kCompatibility) {
        // The padding makes a prefix match only as a whole word: the value "d mc" is kept as " d
        // mc ", in which " m " is not found.
        if (local == "Ignorable") ignorable = " " + attribute.value + " ";
        continue;
      }
      if (!prefix.empty() && ignorable.find(" " + prefix + " ") != std::string::npos) continue;
      // Of the attributes in this namespace only ConnectionId has an effect; Name, Class and Uid
      // are accepted and skipped.
      if (ns == kXaml) {
        if (local == "ConnectionId") connectionId = ParseInt(attribute.value);
        else if (local != "Name" && local != "Class" && local != "Uid") Fail("unsupported attribute " + attribute.name);
        continue;
      }
      if (!prefix.empty()) Fail("unsupported attribute " + attribute.name);
      auto member = type.GetMember(String(ToUtf16(local)));
      if (!member) Fail("unknown member " + local + " of " + element.name);
      member->SetValue(instance, FromText(*member, attribute.value));
    }
    return connectionId;
  }

  // from_chars stops at the first character that does not fit, so the end check is what refuses
  // "12px". "-5" gives -5, while empty text, "+5" and values beyond 32 bits fail.
  static std::int32_t ParseInt(std::string const& text) {
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) Fail("not a number: " + text);
    return value;
  }

  // The member's type name picks the box: "7" becomes a boxed integer for Int32 but a boxed string
  // for String. A Boolean in another spelling, such as "TRUE", falls through to the failure, as
  // does a type not named here.
  static IInspectable FromText(IXamlMember const& member, std::string const& text) {
    std::u16string typeName(member.Type()->FullName().View());
    if (typeName == u"String") return BoxValue(String(ToUtf16(text)));
    if (typeName == u"Int32") return BoxValue(ParseInt(text));
    if (typeName == u"Boolean") {
      if (text == "True" || text == "true") return BoxValue(true);
      if (text == "False" || text == "false") return BoxValue(false);
    }
    Fail("member " + member.Name().ToUtf8() + " takes no value \"" + text + "\"");
  }

  IInspectable component_;
  std::shared_ptr<IXamlMetadataProvider> provider_;
};

}  // namespace

void LoadMarkup(IInspectable const& component, String const& uri) {
  StandIn::TraceAloud("xaml: load component " + uri.ToUtf8());
  std::filesystem::path path = Windows::ApplicationModel::Package::Resolve(uri);
  // Binary mode hands the bytes to the parser without newline translation.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw HResultError(kFileNotFound, u"Markup not found in the package: " + std::u16string(uri.View()));
  std::ostringstream text;
  text << file.rdbuf();
  auto provider = As<IXamlMetadataProvider>(Application::Current());
  if (!provider) throw HResultError(Windows::Foundation::HResult::IllegalMethodCall, u"No current application");
  // The whole text is parsed before the first member is set, so malformed XML leaves the component
  // untouched. An error raised later, inside Root, can leave it partly filled.
  Builder(component, provider).Root(StandIn::Xml::Parse(text.str()));
}

}  // namespace Windows::UI::Xaml::Markup
