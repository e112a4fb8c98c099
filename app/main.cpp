// The program deliverable's entry point.
#include "app/ProgramEntry.h"

int main(int argc, char** argv) { return quorvel::RunProgram(argc, argv); }
