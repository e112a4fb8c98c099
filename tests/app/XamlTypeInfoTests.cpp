// The application's XAML type information: the rows that the markup and the
// navigation need, by type and by full name, WinUI 2 behind them, nothing for
// an unknown name, and GetXmlnsDefinitions.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/MainPage.h"
#include "platform/xaml/PropertyValue.h"

using namespace app_test;
using Windows::Foundation::String;
using Windows::UI::Xaml::Interop::TypeKind;
using Windows::UI::Xaml::Interop::TypeName;

namespace {

// Expected facts about one type: its full name, the full name of its direct base, and the members
// that GetMember must find on it.
struct Row {
  std::u16string_view name;
  std::u16string_view base;
  std::vector<std::u16string_view> members;
};

// Each type listed here must be constructible and have a base, since the test asserts both. The
// member lists hold 6 + 0 + 0 + 3 + 7 = 16 names, and that sum is compared with kMemberCount, so a
// member added to the tables must be added here too.
std::vector<Row> const kRows{
    {u"Microsoft.ReactNative.ReactApplication",
     u"Windows.UI.Xaml.Application",
     {u"UseDeveloperSupport", u"JavaScriptMainModuleName", u"JavaScriptBundleFile", u"InstanceSettings", u"Host",
      u"PackageProviders"}},
    {u"Microsoft.UI.Xaml.Controls.XamlControlsResources", u"Windows.UI.Xaml.ResourceDictionary", {}},
    {u"quorvel.MainPage", u"Windows.UI.Xaml.Controls.Page", {}},
    {u"Microsoft.ReactNative.ReactRootView",
     u"Windows.UI.Xaml.Controls.Grid",
     {u"ComponentName", u"ReactNativeHost", u"InitialProps"}},
    {u"Microsoft.UI.Xaml.Controls.TreeViewNode",
     u"Windows.UI.Xaml.DependencyObject",
     {u"IsExpanded", u"HasUnrealizedChildren", u"Content", u"Children", u"Depth", u"HasChildren", u"Parent"}},
};

// Types that must be found by name but whose base and members are not checked. The list must not
// repeat a name from kRows or one of its own, because its entries are counted, not deduplicated,
// when the total is compared with kTypeCount.
std::vector<std::u16string_view> const kOtherTypes{
    u"Microsoft.ReactNative.ReactInstanceSettings",
    u"Microsoft.ReactNative.ReactNativeHost",
    u"Windows.Foundation.Collections.IVector`1<Microsoft.ReactNative.IReactPackageProvider>",
    u"Microsoft.ReactNative.IReactPackageProvider",
    u"Microsoft.ReactNative.JSValueArgWriter",
    u"System.MulticastDelegate",
    u"System.Delegate",
    u"Windows.Foundation.Collections.IVector`1<Microsoft.UI.Xaml.Controls.TreeViewNode>",
    u"Windows.UI.Xaml.Application",
    u"Windows.UI.Xaml.ResourceDictionary",
    u"Windows.UI.Xaml.Controls.Grid",
    u"Windows.UI.Xaml.Controls.Panel",
    u"Windows.UI.Xaml.Controls.Page",
    u"Windows.UI.Xaml.Controls.UserControl",
    u"Windows.UI.Xaml.DependencyObject",
    u"Object",
    u"Boolean",
    u"String",
    u"Int32",
};

constexpr std::u16string_view kWinUIProvider = u"Microsoft.UI.Xaml.XamlTypeInfo.XamlControlsXamlMetaDataProvider";

// Reads the log of the process-wide activation catalog, so the counts of 0 and 1 that the tests
// expect hold only if no earlier entry for this class is left in the log when a test starts.
int WinUIProviderActivations() {
  auto activations = Windows::Foundation::ActivationCatalog::Instance().Log().Calls();
  return static_cast<int>(std::count_if(activations.begin(), activations.end(),
                                        [](auto const& call) { return call.className == kWinUIProvider; }));
}

using XamlTypeInfo = WithApp;

}  // namespace

TEST_F(XamlTypeInfo, KnowsEveryRowByNameAndByTypeWithItsBaseAndMembers) {
  for (Row const& row : kRows) {
    SCOPED_TRACE(Windows::Foundation::ToUtf8(row.name));
    auto byName = app->GetXamlType(String(row.name));
    // Fatal, because the lines below dereference the result.
    ASSERT_TRUE(byName);
    // Both overloads must lead to the same type, not to two equal descriptions of it.
    EXPECT_EQ(app->GetXamlType(TypeName{String(row.name), TypeKind::Metadata}), byName);
    EXPECT_EQ(byName->FullName(), String(row.name));
    EXPECT_TRUE(byName->IsConstructible());
    ASSERT_TRUE(byName->BaseType());
    EXPECT_EQ(byName->BaseType()->FullName(), String(row.base));
    for (auto member : row.members) {
      auto found = byName->GetMember(String(member));
      ASSERT_TRUE(found) << Windows::Foundation::ToUtf8(member);
      EXPECT_EQ(found->Name(), String(member));
      // A member points back to the type it was looked up on, not to a base.
      EXPECT_EQ(found->TargetType(), byName);
      EXPECT_TRUE(found->Type());
    }
    // An unknown member is answered with null rather than an exception.
    EXPECT_FALSE(byName->GetMember(u"NoSuchMember"));
  }
  EXPECT_TRUE(app->GetXamlType(String(u"Microsoft.UI.Xaml.Controls.XamlControlsResources"))->IsDictionary());
}

TEST_F(XamlTypeInfo, KnowsTheTypesThatTheRowsReachWithoutAskingWinUI) {
  int types = 0, members = 0;
  for (Row const& row : kRows) {
    ++types;
    members += static_cast<int>(row.members.size());
  }
  // The rows are only counted in this test; these names are the ones looked up, so the zero
  // activations below speak for them.
  for (auto name : kOtherTypes) {
    auto type = app->GetXamlType(String(name));
    ASSERT_TRUE(type) << Windows::Foundation::ToUtf8(name);
    EXPECT_EQ(type->FullName(), String(name));
    ++types;
  }
  // 5 rows and 19 other types make 24.
  EXPECT_EQ(types, quorvel::XamlTypeInfo::kTypeCount);
  EXPECT_EQ(members, quorvel::XamlTypeInfo::kMemberCount);
  EXPECT_EQ(WinUIProviderActivations(), 0);
}

TEST_F(XamlTypeInfo, MainPageByTypeOrByNameCreatesANewPageEachTime) {
  auto byType = app->GetXamlType(Windows::UI::Xaml::Interop::TypeNameOf<quorvel::MainPage>());
  ASSERT_TRUE(byType);
  EXPECT_EQ(byType, app->GetXamlType(String(u"quorvel.MainPage")));
  // ActivateInstance answers a general object; the cast gives null if the type created something
  // other than a MainPage.
  auto first = std::dynamic_pointer_cast<quorvel::MainPage>(byType->ActivateInstance());
  auto second = std::dynamic_pointer_cast<quorvel::MainPage>(byType->ActivateInstance());
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  // Both pages are still held here, so the second cannot have reused the address of a freed first
  // one.
  EXPECT_NE(first, second);
}

TEST_F(XamlTypeInfo, AsksWinUIForWhatItsTablesDoNotDescribeAndCachesTheAnswer) {
  // TreeView is in neither list above, although its node type TreeViewNode is, so this lookup has
  // to go past the application's own tables.
  String treeView(u"Microsoft.UI.Xaml.Controls.TreeView");
  auto type = app->GetXamlType(treeView);
  ASSERT_TRUE(type);
  EXPECT_EQ(type->FullName(), treeView);
  EXPECT_EQ(app->GetXamlType(treeView), type);
  EXPECT_EQ(app->GetXamlType(TypeName{treeView, TypeKind::Metadata}), type);
  // Three lookups by two overloads, yet the provider was activated once.
  EXPECT_EQ(WinUIProviderActivations(), 1);
}

TEST_F(XamlTypeInfo, AnswersNothingForANameThatNobodyKnows) {
  EXPECT_FALSE(app->GetXamlType(String(u"quorvel.NoSuchPage")));
  EXPECT_FALSE(app->GetXamlType(TypeName{String(u"quorvel.NoSuchPage"), TypeKind::Metadata}));
  // A default String is null, not merely empty, and must also be answered with nothing.
  EXPECT_FALSE(app->GetXamlType(String()));
}

TEST_F(XamlTypeInfo, XmlnsDefinitionsAreEmptyBeforeAnyQueryAndBuildNoTable) {
  EXPECT_TRUE(app->GetXmlnsDefinitions().empty());
  EXPECT_TRUE(app->GetXmlnsDefinitions().empty());
  EXPECT_EQ(WinUIProviderActivations(), 0);
  // Asking for the definitions first must not keep a later type lookup from working.
  EXPECT_TRUE(app->GetXamlType(String(u"quorvel.MainPage")));
}

TEST_F(XamlTypeInfo, MembersReadAndWriteTheirInstance) {
  auto rootView = app->GetXamlType(String(u"Microsoft.ReactNative.ReactRootView"));
  auto view = rootView->ActivateInstance();
  auto componentName = rootView->GetMember(u"ComponentName");
  // Values cross the member interface boxed, so the string is boxed on the way in and unboxed as
  // the same type on the way out.
  componentName->SetValue(view, Windows::Foundation::BoxValue(String(u"quorvel")));
  EXPECT_EQ(Windows::Foundation::UnboxValue<String>(componentName->GetValue(view)), String(u"quorvel"));

  auto application = app->GetXamlType(String(u"Microsoft.ReactNative.ReactApplication"));
  auto host = application->GetMember(u"Host");
  EXPECT_TRUE(host->IsReadOnly());
  EXPECT_EQ(host->GetValue(app), app->Host());
  // Writing a read-only member raises an error instead of being ignored.
  EXPECT_THROW(host->SetValue(app, nullptr), Windows::Foundation::HResultError);
}
