#include "platform/networking/NetworkService.h"

#include <cstdio>
#include <string>

#include "platform/networking/NetworkInformation.h"

namespace Windows::Networking::Connectivity {

using Windows::Foundation::DateTime;
using Windows::Foundation::IAsyncOperation;
using Windows::Foundation::SystemClock;
using Windows::Foundation::TimeSpan;

namespace {

std::string Text(DateTime at) {
  using namespace std::chrono;
  // Rounds down rather than toward zero, so rest is never negative: one hour before the epoch
  // becomes day -1 with 23 hours left, which prints as 1969-12-31 at 23:00.
  auto days = floor<std::chrono::days>(at.time_since_epoch());
  year_month_day date{sys_days(days)};
  auto rest = at.time_since_epoch() - days;
  auto h = duration_cast<hours>(rest);
  auto m = duration_cast<minutes>(rest - h);
  auto s = duration_cast<seconds>(rest - h - m);
  auto ticks = (rest - h - m - s).count();
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(h.count()),
                static_cast<int>(m.count()), static_cast<int>(s.count()), static_cast<long long>(ticks));
  return text;
}

std::string Describe(NetworkCall const& call) {
  switch (call.kind) {
    case NetworkCallKind::GetInternetConnectionProfile: return "NetworkInformation.GetInternetConnectionProfile";
    case NetworkCallKind::GetConnectivityIntervals:
      return "ConnectionProfile.GetConnectivityIntervalsAsync(" + Text(call.start) + ", " + Text(call.end) +
             ", roaming " + std::to_string(static_cast<int>(call.states.Roaming)) + ", shared " +
             std::to_string(static_cast<int>(call.states.Shared)) + ")";
    case NetworkCallKind::StartTime: return "ConnectivityInterval.StartTime";
  }
  return "NetworkService";
}

}  // namespace

DateTime ConnectivityInterval::StartTime() const { return NetworkService::Instance().OnStartTime(start_); }

TimeSpan ConnectivityInterval::ConnectionDuration() const {
  // For an open interval the result grows from call to call. A stored duration of zero still means
  // a closed interval and is returned as zero.
  return duration_ ? *duration_ : SystemClock::now() - start_;
}

IAsyncOperation<ConnectivityIntervalList> ConnectionProfile::GetConnectivityIntervalsAsync(DateTime startTime,
                                                                                           DateTime endTime,
                                                                                           NetworkUsageStates states) {
  return NetworkService::Instance().OnGetConnectivityIntervals(startTime, endTime, states);
}

std::shared_ptr<ConnectionProfile> NetworkInformation::GetInternetConnectionProfile() {
  return NetworkService::Instance().OnGetInternetConnectionProfile();
}

NetworkService& NetworkService::Instance() {
  static NetworkService service;
  return service;
}

NetworkService::NetworkService() { Reset(); }

void NetworkService::Reset() {
  InternetConnectionProfile.Reset();
  ConnectivityIntervals.Reset();
  StartTime.Reset();
  log_.Clear();
  std::lock_guard lock(mutex_);
  internet_ = std::make_shared<ConnectionProfile>();
  present_ = true;
  intervals_ = {StoredInterval{SystemClock::now(), std::nullopt}};
}

void NetworkService::SetInternetConnection(bool present) {
  std::lock_guard lock(mutex_);
  // internet_ is left alone, so switching the connection off and on again gives back the same
  // profile object.
  present_ = present;
}

void NetworkService::SetIntervals(std::vector<StoredInterval> intervals) {
  std::lock_guard lock(mutex_);
  intervals_ = std::move(intervals);
}

NetworkCall NetworkService::Record(NetworkCall call) {
  std::string traced = Describe(call);
  return log_.Record(call, std::move(traced));
}

std::shared_ptr<ConnectionProfile> NetworkService::OnGetInternetConnectionProfile() {
  NetworkCall call = Record({NetworkCallKind::GetInternetConnectionProfile});
  return InternetConnectionProfile.AnswerNow(call, [this](std::optional<std::shared_ptr<ConnectionProfile>> chosen) {
    // A script may choose null; that counts as an answer, and the stored state is not consulted.
    if (chosen) return *chosen;
    std::lock_guard lock(mutex_);
    return present_ ? internet_ : nullptr;
  });
}

IAsyncOperation<ConnectivityIntervalList> NetworkService::OnGetConnectivityIntervals(DateTime start, DateTime end,
                                                                                     NetworkUsageStates states) {
  NetworkCall call = Record({NetworkCallKind::GetConnectivityIntervals, 0, start, end, states});
  return ConnectivityIntervals.Answer(call, [this, start, end](std::optional<ConnectivityIntervalList> chosen) {
    if (chosen) return *chosen;
    std::lock_guard lock(mutex_);
    auto list = std::make_shared<std::vector<std::shared_ptr<ConnectivityInterval>>>();
    for (StoredInterval const& interval : intervals_) {
      bool overlaps = interval.start <= end && (!interval.duration || interval.start + *interval.duration >= start);
      if (overlaps) list->push_back(std::make_shared<ConnectivityInterval>(interval.start, interval.duration));
    }
    return ConnectivityIntervalList(std::move(list));
  });
}

DateTime NetworkService::OnStartTime(DateTime own) {
  NetworkCall call = Record({NetworkCallKind::StartTime});
  return StartTime.AnswerNow(call, [own](std::optional<DateTime> chosen) { return chosen.value_or(own); });
}

}  // namespace Windows::Networking::Connectivity
