// Two threads that find the process-wide provider cache empty at the same
// time. This executable holds only this test, so that the cache is empty
// when it starts; the thread-sanitizer build checks the publication.
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "RecordingPackageBuilder.h"
#include "app/ReactPackageProvider.h"
#include "platform/react/ReactModuleBuilder.h"

using namespace app_test;

TEST(ProviderCacheRace, BothThreadsRegisterBothModules) {
  RecordingPackageBuilder builders[2];
  std::latch start(2);
  auto run = [&](RecordingPackageBuilder& builder) {
    quorvel::ReactPackageProvider provider;
    start.arrive_and_wait();
    provider.CreatePackage(builder);
  };
  std::thread a(run, std::ref(builders[0]));
  std::thread b(run, std::ref(builders[1]));
  a.join();
  b.join();

  for (auto& builder : builders) {
    ASSERT_EQ(builder.Names(), kAppModules);
    for (auto const& added : builder.modules) {
      Microsoft::ReactNative::ReactModuleBuilder moduleBuilder;
      EXPECT_TRUE(added.provider(moduleBuilder));
      EXPECT_EQ(moduleBuilder.Methods().size(), 4u);
    }
  }
  // From now on the cache answers the stored providers.
  RecordingPackageBuilder later, again;
  quorvel::ReactPackageProvider().CreatePackage(later);
  quorvel::ReactPackageProvider().CreatePackage(again);
  EXPECT_EQ(later.modules[0].object, again.modules[0].object);
  EXPECT_EQ(later.modules[1].object, again.modules[1].object);
}
