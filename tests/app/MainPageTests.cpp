// The main page: its markup loaded once from the package, Connect and
// GetBindingConnector, its root view on the application's host, and two
// pages that do not touch each other.
#include <gtest/gtest.h>

#include <filesystem>

#include "AppFixture.h"
#include "app/MainPage.h"
#include "platform/react/host/ReactNativeHost.h"

using namespace app_test;
using Microsoft::ReactNative::ReactRootView;
using Windows::Foundation::HResultError;
using Windows::Foundation::make;
using Windows::Foundation::String;

namespace {

// The tests count this trace line to tell how many times markup was loaded.
constexpr char kLoad[] = "xaml: load component ms-appx:///MainPage.xaml";

using MainPage = WithApp;

}  // namespace

TEST_F(MainPage, LoadsItsMarkupOnceAndGivesTheRootViewTheApplicationsHost) {
  auto page = make<quorvel::MainPage>();
  auto view = page->RootView();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->ComponentName(), String(u"quorvel"));
  EXPECT_EQ(view->ReactNativeHost(), app->Host());
  EXPECT_EQ(page->Content(), view);
  EXPECT_EQ(CountOf(kLoad), 1);

  // Constructing the page has already loaded the markup. A repeated call must neither load it
  // again nor replace the root view.
  page->InitializeComponent();
  EXPECT_EQ(CountOf(kLoad), 1);
  EXPECT_EQ(page->RootView(), view);
}

TEST_F(MainPage, ConnectBindsTheRootViewUnderIdTwoOnly) {
  auto page = make<quorvel::MainPage>();
  auto original = page->RootView();
  auto other = make<ReactRootView>();
  // The ids lie on both sides of 2 and include its negative. An unknown id is ignored without an
  // error and leaves the bound view alone.
  for (std::int32_t id : {0, 1, 3, -2}) {
    page->Connect(id, other);
    EXPECT_EQ(page->RootView(), original) << id;
  }
  page->Connect(2, other);
  EXPECT_EQ(page->RootView(), other);
}

TEST_F(MainPage, ConnectingSomethingElseUnderIdTwoIsAnInvalidCast) {
  auto page = make<quorvel::MainPage>();
  auto original = page->RootView();
  try {
    // A Grid is not a ReactRootView, so the conversion fails with NoInterface. It has to fail
    // before the field is assigned, or the page would lose its view, which the last check rules
    // out.
    page->Connect(2, std::make_shared<Windows::UI::Xaml::Controls::Grid>());
    FAIL() << "no error";
  } catch (HResultError const& error) {
    EXPECT_EQ(error.Code(), Windows::Foundation::HResult::NoInterface);
  }
  EXPECT_EQ(page->RootView(), original);
}

TEST_F(MainPage, HasNoBindingConnector) {
  auto page = make<quorvel::MainPage>();
  // The answer is null even for id 2, which Connect does know, and a null target is accepted as
  // well.
  EXPECT_EQ(page->GetBindingConnector(2, page->RootView()), nullptr);
  EXPECT_EQ(page->GetBindingConnector(7, nullptr), nullptr);
}

TEST_F(MainPage, TwoPagesHaveTheirOwnRootViewsOnTheSameHost) {
  auto first = make<quorvel::MainPage>();
  auto firstView = first->RootView();
  auto second = make<quorvel::MainPage>();
  EXPECT_NE(second->RootView(), firstView);
  EXPECT_EQ(first->RootView(), firstView);
  EXPECT_EQ(firstView->ReactNativeHost(), app->Host());
  EXPECT_EQ(second->RootView()->ReactNativeHost(), app->Host());
  // Loading once holds for each page, not for the process: two pages give two loads.
  EXPECT_EQ(CountOf(kLoad), 2);
}

TEST_F(MainPage, TheRootViewStartsTheHostsInstanceOnce) {
  // The host has no instance until a page's root view is given that host. The second page finds
  // the instance running and shares it.
  EXPECT_EQ(app->Host()->Instance(), nullptr);
  make<quorvel::MainPage>();
  auto instance = app->Host()->Instance();
  ASSERT_TRUE(instance);
  make<quorvel::MainPage>();
  EXPECT_EQ(app->Host()->Instance(), instance);
  EXPECT_EQ(TraceOf({"react: start instance"}).size(), 1u);
}

TEST_F(MainPage, MarkupMissingFromThePackageEndsTheConstruction) {
  auto empty = std::filesystem::temp_directory_path() / "quorvel-empty-package";
  std::filesystem::create_directories(empty);
  // The package folder is switched before the page is made, because construction reads the markup
  // from it.
  Windows::ApplicationModel::PackageFolder::Set(empty);
  try {
    make<quorvel::MainPage>();
    FAIL() << "the page came into being";
  } catch (HResultError const& error) {
    // The literal exceeds the range of a signed 32-bit integer, so it is cast to match the error's
    // code: 0x80070002 becomes -2147024894, the HRESULT for a file that was not found.
    EXPECT_EQ(error.Code(), static_cast<std::int32_t>(0x80070002));
  }
  // The markup is loaded before the root view starts the host, so a failed load leaves no instance
  // behind.
  EXPECT_EQ(app->Host()->Instance(), nullptr);
}

class MainPageMissingClass : public WithApp, public testing::WithParamInterface<std::u16string_view> {};

TEST_P(MainPageMissingClass, EndsTheConstruction) {
  Windows::Foundation::ActivationCatalog::Instance().Withdraw(GetParam());
  EXPECT_THROW(make<quorvel::MainPage>(), HResultError);
  EXPECT_EQ(app->Host()->Instance(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Classes, MainPageMissingClass,
                         testing::Values(u"Windows.UI.Xaml.Controls.Page", u"Microsoft.ReactNative.ReactRootView"),
                         [](auto const& param) {
                           // Test names cannot contain dots, so only the last part is kept:
                           // Windows.UI.Xaml.Controls.Page becomes Page. A name without a dot
                           // would be kept whole, since npos + 1 is 0.
                           auto name = Windows::Foundation::ToUtf8(param.param);
                           return name.substr(name.rfind('.') + 1);
                         });
