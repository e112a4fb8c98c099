#pragma once
// Cuts the engine's output into lines as it arrives, in chunks of any size.
// Each byte is searched for the line end once, in the chunk it arrived in:
// the partial line kept from earlier chunks is never searched again, so a
// line costs time linear in its length however many chunks it spans.

#include <string>
#include <string_view>

namespace Microsoft::ReactNative {

class LineSplitter {
 public:
  // Calls `onLine` with each line that `chunk` completes, in order, without
  // its '\n'; keeps what follows the last line end for the next chunk.
  template <typename OnLine>
  void Feed(std::string_view chunk, OnLine&& onLine) {
    std::size_t from = 0;
    for (std::size_t end; (end = chunk.find('\n', from)) != std::string_view::npos; from = end + 1) {
      std::string_view const rest = chunk.substr(from, end - from);
      if (partial_.empty()) {
        onLine(rest);
      } else {
        partial_ += rest;
        onLine(std::string_view(partial_));
        partial_.clear();
      }
    }
    partial_ += chunk.substr(from);
  }

 private:
  std::string partial_;
};

}  // namespace Microsoft::ReactNative
