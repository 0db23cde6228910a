// Every input in the fuzz corpora (seeds, and every input that ever crashed a reader) goes
// through its harness again, so the test suite guards the readers with any compiler.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

class Corpus : public ::testing::TestWithParam<std::string> {};

TEST_P(Corpus, EveryInputPassesItsHarness) {
    const auto& all = kelvo::fuzz::harnesses();
    const auto it = std::find_if(all.begin(), all.end(), [](const auto& h) { return h.first == GetParam(); });
    ASSERT_NE(it, all.end());
    const fs::path folder = fs::path(KELVO_FUZZ_CORPORA) / GetParam();
    ASSERT_TRUE(fs::is_directory(folder)) << "no corpus for " << GetParam();
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(it->second(bytes.data(), bytes.size()), 0);
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "an empty corpus guards nothing";
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& h : kelvo::fuzz::harnesses()) out.push_back(h.first);
    std::sort(out.begin(), out.end());
    return out;
}

INSTANTIATE_TEST_SUITE_P(Readers, Corpus, ::testing::ValuesIn(names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
