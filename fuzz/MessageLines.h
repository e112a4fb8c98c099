#pragma once
// One fuzz input, run through the bridge's side of the host: each of its
// lines is read and written back by the JSON codec, then becomes the
// arguments of one engine message (most often a call of one of the modules'
// methods), which the host handles with both modules behind it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

// What went wrong with this input, or the empty text when nothing did: what
// the codec read it wrote as ASCII text that reads back the same, and every
// call got exactly one settlement line, with its own id, that the codec reads
// (a rejection with the error record; a call whose line cannot be read is
// rejected), while no other message got one.
std::string RunMessageLines(std::uint8_t const* data, std::size_t size);

}  // namespace fuzzing
