#include "platform/runtime/TraceAloud.h"

#include <unistd.h>

#include "platform/standin/Trace.h"

namespace StandIn {

void TraceAloud(std::string line) {
  std::string text = line + '\n';
  // One write per line, so that lines from several threads never interleave.
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(STDERR_FILENO, text.data() + written, text.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  Trace::Record(std::move(line));
}

}  // namespace StandIn
