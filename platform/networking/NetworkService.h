#pragma once
// The stand-in for the operating system's network connectivity service: one
// per process, reset by tests. It keeps whether there is an internet
// connection and the intervals in which it was connected, records every call
// in order with its arguments (platform/standin/CallLog.h), and lets a test script every answer
// (platform/standin/Script.h).
//
// Its own answers, when a script leaves one to it:
//   GetInternetConnectionProfile   the one internet connection profile, or
//                                  null after SetInternetConnection(false)
//   GetConnectivityIntervalsAsync  the stored intervals that overlap the
//                                  window, in stored order
//   StartTime                      the interval's own start
// After Reset there is an internet connection, connected since the moment of
// the reset (by SystemClock) and still connected.

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/networking/ConnectionProfile.h"
#include "platform/standin/CallLog.h"
#include "platform/standin/Script.h"

namespace Windows::Networking::Connectivity {

struct StoredInterval {
  Windows::Foundation::DateTime start;
  std::optional<Windows::Foundation::TimeSpan> duration;  // nullopt: still connected
};

enum class NetworkCallKind { GetInternetConnectionProfile, GetConnectivityIntervals, StartTime };

struct NetworkCall {
  NetworkCallKind kind;
  int number = 0;                         // 1 for the first call of its kind since Reset
  Windows::Foundation::DateTime start{};  // the window, for GetConnectivityIntervals
  Windows::Foundation::DateTime end{};
  NetworkUsageStates states{};
};

class NetworkService {
 public:
  static NetworkService& Instance();

  void Reset();

  void SetInternetConnection(bool present);
  void SetIntervals(std::vector<StoredInterval> intervals);

  StandIn::CallLog<NetworkCall> const& Log() const noexcept { return log_; }

  StandIn::Script<std::shared_ptr<ConnectionProfile>, NetworkCall> InternetConnectionProfile;
  StandIn::Script<ConnectivityIntervalList, NetworkCall> ConnectivityIntervals;
  StandIn::Script<Windows::Foundation::DateTime, NetworkCall> StartTime;

  // Called by the platform classes.
  std::shared_ptr<ConnectionProfile> OnGetInternetConnectionProfile();
  Windows::Foundation::IAsyncOperation<ConnectivityIntervalList> OnGetConnectivityIntervals(
      Windows::Foundation::DateTime start, Windows::Foundation::DateTime end, NetworkUsageStates states);
  Windows::Foundation::DateTime OnStartTime(Windows::Foundation::DateTime own);

 private:
  NetworkService();

  NetworkCall Record(NetworkCall call);

  StandIn::CallLog<NetworkCall> log_;
  mutable std::mutex mutex_;
  std::shared_ptr<ConnectionProfile> internet_;
  bool present_ = true;
  std::vector<StoredInterval> intervals_;
};

}  // namespace Windows::Networking::Connectivity
