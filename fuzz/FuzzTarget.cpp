// The libFuzzer entry: a finding is an abort with what went wrong.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/ArgumentLists.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::string const failure = fuzzing::RunArgumentLists(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "argument lists: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
