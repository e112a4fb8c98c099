#include "platform/foundation/Clock.h"

#include <atomic>
#include <limits>

namespace Windows::Foundation {
namespace {

// One 64-bit word: the set time, or kNotSet for the real clock. 32-bit ARM
// has lock-free 64-bit atomics, so reading the clock never blocks.
constexpr std::int64_t kNotSet = std::numeric_limits<std::int64_t>::min();
std::atomic<std::int64_t> setTicks{kNotSet};

}  // namespace

SystemClock::time_point SystemClock::now() noexcept {
  std::int64_t ticks = setTicks.load(std::memory_order_relaxed);
  if (ticks != kNotSet) return time_point(duration(ticks));
  return time_point(std::chrono::duration_cast<duration>(std::chrono::system_clock::now().time_since_epoch()));
}

void SystemClock::Set(time_point at) noexcept {
  setTicks.store(at.time_since_epoch().count(), std::memory_order_relaxed);
}

void SystemClock::Reset() noexcept { setTicks.store(kNotSet, std::memory_order_relaxed); }

DateTime MakeUtc(int year, unsigned month, unsigned day, int hour, int minute, int second, TimeSpan fraction) {
  using namespace std::chrono;
  sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
  auto sinceEpoch = date.time_since_epoch() + hours{hour} + minutes{minute} + seconds{second};
  return DateTime{duration_cast<TimeSpan>(sinceEpoch) + fraction};
}

}  // namespace Windows::Foundation
