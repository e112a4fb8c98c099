#pragma once
// The process-wide trace of what the stand-in platform was asked to do, one
// line per call, in the order the calls arrived. It never holds a password
// or any other secret: services trace that a credential was passed and its
// user name only.

#include <string>
#include <vector>

namespace StandIn {

struct Trace {
  static void Record(std::string line);
  static std::vector<std::string> Lines();
  static void Reset();
};

}  // namespace StandIn
