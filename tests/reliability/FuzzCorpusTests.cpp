// The fuzzer's checked-in corpus, replayed through the same entry as the
// fuzzer uses, in every build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/ArgumentLists.h"

namespace {

TEST(FuzzCorpus, EveryInputRunsCleanThroughEveryDelegate) {
  int inputs = 0;
  for (auto const& entry : std::filesystem::directory_iterator(QUORVEL_FUZZ_CORPUS)) {
    std::ifstream file(entry.path(), std::ios::binary);
    std::vector<std::uint8_t> const bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(fuzzing::RunArgumentLists(bytes.data(), bytes.size()), "") << entry.path().filename();
    ++inputs;
  }
  EXPECT_GE(inputs, 10);
}

}  // namespace
