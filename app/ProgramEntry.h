#pragma once
// What the two deliverables' entry points share: the process arguments as
// the platform's strings, handed to Program::Main.

namespace quorvel {

int RunProgram(int argc, char** argv);

}  // namespace quorvel
