// The fuzzers' checked-in corpora, replayed through the same entries as the
// fuzzers use, in every build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/ArgumentLists.h"
#include "fuzz/MessageLines.h"

namespace {

// Runs every input of `corpus` through `run`; answers how many there were.
int Replay(char const* corpus, std::string (*run)(std::uint8_t const*, std::size_t)) {
  int inputs = 0;
  for (auto const& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream file(entry.path(), std::ios::binary);
    std::vector<std::uint8_t> const bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(run(bytes.data(), bytes.size()), "") << entry.path().filename();
    ++inputs;
  }
  return inputs;
}

TEST(FuzzCorpus, EveryInputRunsCleanThroughEveryDelegate) {
  EXPECT_GE(Replay(QUORVEL_FUZZ_CORPUS, fuzzing::RunArgumentLists), 10);
}

TEST(FuzzCorpus, EveryEngineMessageInputSettlesEachCallOnce) {
  EXPECT_GE(Replay(QUORVEL_MESSAGE_FUZZ_CORPUS, fuzzing::RunMessageLines), 8);
}

}  // namespace
