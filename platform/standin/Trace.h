#pragma once
// The process-wide trace of what the stand-in platform was asked to do, one
// line per call, in the order the calls arrived. It never holds a password
// or any other secret: services trace that a credential was passed and its
// user name only.

#include <string>
#include <vector>

#include "platform/foundation/String.h"

namespace StandIn {

struct Trace {
  static void Record(std::string line);
  static std::vector<std::string> Lines();
  static void Reset();
};

// A text as a trace shows it: in quotation marks, or null for a null string.
std::string Quote(Windows::Foundation::String const& text);

}  // namespace StandIn
