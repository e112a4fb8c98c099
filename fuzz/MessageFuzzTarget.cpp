// The libFuzzer entry of the engine-message fuzzer: a finding is an abort
// with what went wrong.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/MessageLines.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::string const failure = fuzzing::RunMessageLines(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "engine messages: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
