#pragma once
// Where the module's VPN profile stands, as "getStatus" answers it: state 0
// disconnected, 1 connecting or disconnecting, 2 connected; timestamp the
// attempt under way while the module's own connect loop runs, the start of
// the latest connectivity interval in milliseconds when connected, else -1.

#include <cstdint>
#include <tuple>

#include "platform/react/JSValueWriter.h"

namespace quorvel {

struct Status {
  std::int32_t state;
  std::int64_t timestamp;
};

constexpr auto ReactFields(Status const*) {
  using Microsoft::ReactNative::Managed::JSField;
  return std::tuple{JSField<Status, std::int32_t>{u"state", &Status::state},
                    JSField<Status, std::int64_t>{u"timestamp", &Status::timestamp}};
}

}  // namespace quorvel
