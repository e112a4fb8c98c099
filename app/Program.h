#pragma once
// The process entry: starts the XAML application, whose initialization
// callback creates the one App.

#include <vector>

#include "platform/foundation/String.h"

namespace quorvel {

class Program {
 public:
  // Returns when the application has ended; `args` is not read.
  static void Main(std::vector<Windows::Foundation::String> const& args);
};

}  // namespace quorvel
