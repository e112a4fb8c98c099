#pragma once
// A network connection as the platform describes it, and the intervals in
// which it was connected. Every call goes to the network service of the
// process (NetworkService.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/IAsyncOperation.h"
#include "platform/foundation/Object.h"

namespace Windows::Networking::Connectivity {

enum class TriStates : std::int32_t { DoNotCare = 0, No = 1, Yes = 2 };

struct NetworkUsageStates {
  TriStates Roaming = TriStates::DoNotCare;
  TriStates Shared = TriStates::DoNotCare;

  friend bool operator==(NetworkUsageStates const&, NetworkUsageStates const&) = default;
};

class ConnectivityInterval final : public Windows::Foundation::Object {
 public:
  // A duration of nullopt: still connected.
  ConnectivityInterval(Windows::Foundation::DateTime start, std::optional<Windows::Foundation::TimeSpan> duration)
      : start_(start), duration_(duration) {}

  Windows::Foundation::DateTime StartTime() const;
  // For an interval still under way, the time from its start until now.
  Windows::Foundation::TimeSpan ConnectionDuration() const;

 private:
  Windows::Foundation::DateTime start_;
  std::optional<Windows::Foundation::TimeSpan> duration_;
};

// The read-only list of intervals; null is the platform's "no list".
using ConnectivityIntervalList = std::shared_ptr<std::vector<std::shared_ptr<ConnectivityInterval>> const>;

class ConnectionProfile final : public Windows::Foundation::Object {
 public:
  Windows::Foundation::IAsyncOperation<ConnectivityIntervalList> GetConnectivityIntervalsAsync(
      Windows::Foundation::DateTime startTime, Windows::Foundation::DateTime endTime, NetworkUsageStates states);
};

}  // namespace Windows::Networking::Connectivity
