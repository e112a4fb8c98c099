// The shared library deliverable's one export, through which the package's
// launcher enters the application.
#include "app/ProgramEntry.h"

extern "C" __attribute__((visibility("default"))) int InvokeMain(int argc, char** argv) {
  return quorvel::RunProgram(argc, argv);
}
