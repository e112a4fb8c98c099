#pragma once
// The application host on a fresh stand-in platform: every stand-in reset
// before and after each test, and helpers to read the platform's trace.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "platform/runtime/Activation.h"
#include "platform/runtime/Make.h"
#include "platform/runtime/Package.h"
#include "platform/standin/Trace.h"
#include "platform/xaml/XamlApplicationModel.h"

namespace app_test {

inline void ResetStandIns() {
  StandIn::XamlApplicationModel::Instance().Reset();
  Windows::Foundation::ActivationCatalog::Instance().Reset();
  Windows::ApplicationModel::PackageFolder::Reset();
  StandIn::Trace::Reset();
}

// The trace lines that start with any of `prefixes`, in order.
inline std::vector<std::string> TraceOf(std::vector<std::string_view> const& prefixes) {
  std::vector<std::string> selected;
  for (std::string const& line : StandIn::Trace::Lines())
    for (std::string_view prefix : prefixes)
      if (line.rfind(prefix, 0) == 0) {
        selected.push_back(line);
        break;
      }
  return selected;
}

inline int CountOf(std::string_view line) {
  auto lines = StandIn::Trace::Lines();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

inline bool Traced(std::string_view line) { return CountOf(line) > 0; }

class AppTest : public testing::Test {
 protected:
  void SetUp() override { ResetStandIns(); }
  void TearDown() override { ResetStandIns(); }

  StandIn::XamlApplicationModel& model = StandIn::XamlApplicationModel::Instance();
};

// With the one App created, as the initialization callback creates it.
class WithApp : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    app = Windows::Foundation::make<quorvel::App>();
  }
  void TearDown() override {
    app.reset();
    AppTest::TearDown();
  }

  std::shared_ptr<quorvel::App> app;
};

}  // namespace app_test
