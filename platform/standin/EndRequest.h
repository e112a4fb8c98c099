#pragma once
// Whether the process has been asked to end (a close signal arrived), for
// waits that would hold up its end: they give up once it is raised. It is
// never withdrawn, as the process is ending.

#include <stop_token>

namespace StandIn {

class EndRequest {
 public:
  static void Raise() noexcept { Source().request_stop(); }
  static std::stop_token Token() noexcept { return Source().get_token(); }

 private:
  static std::stop_source& Source() noexcept {
    static std::stop_source source;
    return source;
  }
};

}  // namespace StandIn
