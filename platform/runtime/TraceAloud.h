#pragma once
// A trace line that a newcomer can watch: recorded in the stand-in's trace
// and written to stderr as one line, so that the start-up of the program can
// be followed from outside. Never give it a secret.

#include <string>

namespace StandIn {

void TraceAloud(std::string line);

}  // namespace StandIn
