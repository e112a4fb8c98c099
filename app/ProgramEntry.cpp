/*
 * Converts the arguments from UTF-8, leaving out argv[0], and returns 0 once Program::Main has
 * returned.
 */
#include "app/ProgramEntry.h"

#include <vector>

#include "app/Program.h"

namespace quorvel {

int RunProgram(int argc, char** argv) {
  std::vector<Windows::Foundation::String> args;
  for (int i = 1; i < argc; ++i) args.push_back(Windows::Foundation::String::FromUtf8(argv[i]));
  Program::Main(args);
  return 0;
}

}  // namespace quorvel
