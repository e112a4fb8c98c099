#include "tests/reliability/StandIns.h"

#include <chrono>

#include "modules/utils/NativeUtilsRegistration.h"
#include "modules/vpn/RNIpSecVpnRegistration.h"
#include "platform/datatransfer/ClipboardService.h"
#include "platform/deviceinfo/DeviceInformationService.h"
#include "platform/foundation/Clock.h"
#include "platform/launcher/LauncherService.h"
#include "platform/networking/NetworkService.h"
#include "platform/profile/SystemIdentificationService.h"
#include "platform/standin/Trace.h"
#include "platform/storage/DataReaderService.h"
#include "platform/vpn/VpnService.h"

namespace reliability {

using Windows::Foundation::SystemClock;

void ResetStandIns() {
  auto at = [](std::int64_t milliseconds) {
    return SystemClock::time_point(
        std::chrono::duration_cast<SystemClock::duration>(std::chrono::milliseconds(milliseconds)));
  };
  SystemClock::Set(at(kNowMilliseconds));
  Windows::Networking::Vpn::VpnService::Instance().Reset();
  Windows::System::LauncherService::Instance().Reset();
  auto& network = Windows::Networking::Connectivity::NetworkService::Instance();
  network.Reset();
  network.SetIntervals({{at(kOnlineMilliseconds), std::nullopt}});
  Windows::System::Profile::SystemIdentificationService::Instance().Reset();
  Windows::Storage::Streams::DataReaderService::Instance().Reset();
  Windows::Security::ExchangeActiveSyncProvisioning::DeviceInformationService::Instance().Reset();
  Windows::ApplicationModel::DataTransfer::ClipboardService::Instance().Reset();
  StandIn::Trace::Reset();
}

std::unique_ptr<Module> MakeVpnModule() {
  auto module = std::make_unique<Module>();
  module->object = quorvel::RNIpSecVpnProvider(module->builder);
  return module;
}

std::unique_ptr<Module> MakeUtilsModule() {
  auto module = std::make_unique<Module>();
  module->object = quorvel::NativeUtilsProvider(module->builder);
  return module;
}

Completers::Completers(int count) {
  for (int i = 0; i < count; ++i) {
    lanes_.push_back(std::make_unique<Lane>());
    // The lane lives on the heap, so the reference its thread keeps stays valid when the vector
    // grows.
    Lane& lane = *lanes_.back();
    lane.thread = std::thread([&lane] { Run(lane); });
  }
}

Completers::~Completers() {
  for (auto& lane : lanes_) {
    {
      std::lock_guard lock(lane->mutex);
      // Set under the mutex: otherwise the worker could read false, miss the notification and
      // sleep, and join would never return.
      lane->stopping = true;
    }
    lane->wake.notify_one();
    lane->thread.join();
  }
}

void Completers::Post(int lane, std::function<void()> work) {
  // A negative lane becomes a huge index, so at() throws std::out_of_range for it as for one too
  // high.
  Lane& chosen = *lanes_.at(static_cast<std::size_t>(lane));
  {
    std::lock_guard lock(chosen.mutex);
    chosen.queue.push_back(std::move(work));
  }
  chosen.wake.notify_one();
}

void Completers::Run(Lane& lane) {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock lock(lane.mutex);
      lane.wake.wait(lock, [&] { return lane.stopping || !lane.queue.empty(); });
      // Stopping alone does not end the loop; work already queued is finished before join returns.
      if (lane.queue.empty()) return;
      work = std::move(lane.queue.front());
      lane.queue.pop_front();
    }
    // Runs unlocked, so work may post to its own lane. An exception leaving it would end the
    // process.
    work();
  }
}

}  // namespace reliability
