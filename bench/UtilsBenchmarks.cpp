// "NativeUtils" through its registration entry: methods that never wait.
// Beside each road that calls the platform, the same calls made alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BenchHost.h"
#include "bench/Measure.h"
#include "modules/utils/NativeUtilsRegistration.h"
#include "platform/deviceinfo/DeviceInformationService.h"
#include "platform/deviceinfo/EasClientDeviceInformation.h"
#include "platform/profile/SystemIdentification.h"
#include "platform/profile/SystemIdentificationService.h"
#include "platform/standin/Trace.h"
#include "platform/storage/DataReader.h"
#include "platform/storage/DataReaderService.h"

namespace quorvel::bench {
namespace {

using Microsoft::ReactNative::JSValue;
using Microsoft::ReactNative::ReactModuleBuilder;
using Windows::Foundation::String;
using Windows::Security::ExchangeActiveSyncProvisioning::DeviceInformationService;
using Windows::Security::ExchangeActiveSyncProvisioning::EasClientDeviceInformation;
using Windows::System::Profile::SystemIdentification;
using Windows::System::Profile::SystemIdentificationAnswer;
using Windows::System::Profile::SystemIdentificationService;
using Windows::System::Profile::SystemIdentificationSource;

// The device stand-ins number each call by counting the ones recorded before
// it, so their records are dropped often.
constexpr std::int64_t kUpkeepPeriod = 1 << 8;

// The device answers from a script, not from this machine's files: a platform
// call that completes at once, and the same on every machine.
void ScriptDevice() {
  SystemIdentificationService::Instance().Reset();
  Windows::Storage::Streams::DataReaderService::Instance().Reset();
  DeviceInformationService::Instance().Reset();
  StandIn::Trace::Reset();
  SystemIdentificationService::Instance().GetSystemIdForPublisher.Always(SystemIdentificationAnswer{
      SystemIdentificationSource::Registry, std::vector<std::uint8_t>{0x6b, 0x1f, 0x3c, 0x90, 0x12, 0x7a, 0x4e, 0x55,
                                                                      0x8d, 0x02, 0xc1, 0x3e, 0x77, 0xa4, 0x09, 0xf6}});
  DeviceInformationService::Instance().FriendlyName.Always(String(u"bench-device"));
}

struct UtilsModule {
  ReactModuleBuilder builder;
  Windows::Foundation::IInspectable module = NativeUtilsProvider(builder);
};

// The host name is read, as every argument is, and dropped.
void BM_GetPing(benchmark::State& state) {
  UtilsModule scene;
  CallSite site(scene.builder, u"getPing", JSValue::Array({u"vpn.example.com"}));
  {
    AllocationScope allocations(state);
    for (auto _ : state) site.Call();
  }
  if (site.Resolved() != state.iterations() || site.Writer()->last != 1000)
    state.SkipWithError("a call did not resolve with 1000");
}
BENCHMARK(BM_GetPing)->Name("Utils/getPing");

// The same call with a host name short enough to be read without an allocation.
void BM_GetPingShortHost(benchmark::State& state) {
  UtilsModule scene;
  CallSite site(scene.builder, u"getPing", JSValue::Array({u"1.1.1.1"}));
  {
    AllocationScope allocations(state);
    for (auto _ : state) site.Call();
  }
  if (site.Resolved() != state.iterations() || site.Writer()->last != 1000)
    state.SkipWithError("a call did not resolve with 1000");
}
BENCHMARK(BM_GetPingShortHost)->Name("Utils/getPing/shortHost");

void BM_GetDeviceID(benchmark::State& state) {
  ScriptDevice();
  UtilsModule scene;
  CallSite site(scene.builder, u"getDeviceID", JSValue::Array({}));
  {
    AllocationScope allocations(state);
    Upkeep upkeep(state, allocations, kUpkeepPeriod);
    for (auto _ : state) {
      site.Call();
      upkeep.Tick(ScriptDevice);
    }
  }
  // Written as text: the writer keeps its length, 36 for a GUID.
  if (site.Resolved() != state.iterations() || site.Writer()->last != 36)
    state.SkipWithError("a call did not resolve with the identifier's text");
}
BENCHMARK(BM_GetDeviceID)->Name("Utils/getDeviceID");

void BM_PlatformDeviceID(benchmark::State& state) {
  ScriptDevice();
  AllocationScope allocations(state);
  Upkeep upkeep(state, allocations, kUpkeepPeriod);
  std::int64_t length = 0;
  for (auto _ : state) {
    auto info = SystemIdentification::GetSystemIdForPublisher();
    if (info->Source() != SystemIdentificationSource::None)
      length += static_cast<std::int64_t>(
          Windows::Storage::Streams::DataReader::FromBuffer(info->Id())->ReadGuid().ToString().Size());
    upkeep.Tick(ScriptDevice);
  }
  if (length != 36 * state.iterations()) state.SkipWithError("the platform gave no identifier");
}
BENCHMARK(BM_PlatformDeviceID)->Name("Platform/getDeviceID");

void BM_GetDeviceName(benchmark::State& state) {
  ScriptDevice();
  UtilsModule scene;
  CallSite site(scene.builder, u"getDeviceName", JSValue::Array({}));
  {
    AllocationScope allocations(state);
    Upkeep upkeep(state, allocations, kUpkeepPeriod);
    for (auto _ : state) {
      site.Call();
      upkeep.Tick(ScriptDevice);
    }
  }
  if (site.Resolved() != state.iterations() || site.Writer()->last != 12)
    state.SkipWithError("a call did not resolve with the device's name");
}
BENCHMARK(BM_GetDeviceName)->Name("Utils/getDeviceName");

void BM_PlatformDeviceName(benchmark::State& state) {
  ScriptDevice();
  AllocationScope allocations(state);
  Upkeep upkeep(state, allocations, kUpkeepPeriod);
  std::int64_t length = 0;
  for (auto _ : state) {
    length += static_cast<std::int64_t>(std::make_shared<EasClientDeviceInformation>()->FriendlyName().Size());
    upkeep.Tick(ScriptDevice);
  }
  if (length != 12 * state.iterations()) state.SkipWithError("the platform gave another name");
}
BENCHMARK(BM_PlatformDeviceName)->Name("Platform/getDeviceName");

}  // namespace
}  // namespace quorvel::bench
