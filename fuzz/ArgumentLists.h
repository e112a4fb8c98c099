#pragma once
// One fuzz input, run: the bytes become a JavaScript value tree, which is
// passed as the argument list to every method delegate of both modules.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

// What went wrong with this input, or the empty text when nothing did: every
// promise settled once, with a value of its method's kind, and every string
// argument reached the platform converted by the rule, the same each time.
std::string RunArgumentLists(std::uint8_t const* data, std::size_t size);

}  // namespace fuzzing
