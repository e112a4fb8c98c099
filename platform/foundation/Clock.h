#pragma once
// Points in time as the platform passes them (100 ns ticks; the stand-in
// counts them from the Unix epoch), and the system clock, which tests can set.

#include <chrono>
#include <cstdint>
#include <optional>

namespace Windows::Foundation {

using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

struct SystemClock {
  using duration = TimeSpan;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<SystemClock, duration>;
  static constexpr bool is_steady = false;

  static time_point now() noexcept;

  // A set time is answered by every later now() until Reset().
  static void Set(time_point at) noexcept;
  static void Reset() noexcept;
};

using DateTime = SystemClock::time_point;

// A point given as the civil UTC date and time, for tests and the stand-in.
DateTime MakeUtc(int year, unsigned month, unsigned day, int hour, int minute, int second,
                 TimeSpan fraction = TimeSpan{0});

}  // namespace Windows::Foundation
