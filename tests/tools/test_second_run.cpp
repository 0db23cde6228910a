// run_ctest (tools/setup.sh) on a small CTest project: a test that passes only on its second run
// is named under its own heading, before ctest's closing lines; a test that fails twice still
// fails the run.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* what;
    std::vector<std::string> tests;  // "flip" fails, then passes; "good", "good2" pass; "bad" fails
    bool runPasses;
    std::vector<std::string> listed;  // under the heading, in order
};

class SecondRun : public testing::TestWithParam<Case> {};

std::string commandOf(const std::string& kind) {
    if (kind.rfind("good", 0) == 0) return "true";
    if (kind.rfind("bad", 0) == 0) return "false";
    // Fails once, leaving a mark; passes when the mark is there.
    return "sh -c \"if [ -e mark ]; then exit 0; fi; touch mark; exit 1\"";
}

TEST_P(SecondRun, NamesTheTestsThatPassedOnlyOnTheirSecondRun) {
    const Case& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString();
    {
        std::ofstream cmake(root + "/CMakeLists.txt");
        cmake << "cmake_minimum_required(VERSION 3.16)\nproject(second_run NONE)\nenable_testing()\n";
        for (const std::string& kind : c.tests)
            cmake << "add_test(NAME Suite." << kind << " COMMAND " << commandOf(kind) << ")\n";
    }
    QProcess configure;
    configure.start("cmake", {"-S", dir.path(), "-B", dir.filePath("build")});
    ASSERT_TRUE(configure.waitForFinished(120000) && configure.exitCode() == 0) << configure.readAll().toStdString();

    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.setWorkingDirectory(dir.filePath("build"));
    run.start("bash", {"-c", "source \"$0\"/tools/setup.sh && run_ctest -j2", KELVO_SOURCE_DIR});
    ASSERT_TRUE(run.waitForFinished(120000));
    const std::string out = run.readAll().toStdString();
    SCOPED_TRACE(out);
    EXPECT_EQ(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, c.runPasses);

    const size_t closing = out.find("% tests passed, ");
    ASSERT_NE(closing, std::string::npos) << "ctest's closing line is missing";
    EXPECT_NE(out.find("out of " + std::to_string(c.tests.size()) + "\n", closing), std::string::npos)
        << "the closing line counts every test";
    if (c.listed.empty()) {
        EXPECT_NE(out.find("No test needed a second run.\n"), std::string::npos);
        EXPECT_EQ(out.find("only on their second run"), std::string::npos);
        return;
    }
    std::string heading = "Tests that passed only on their second run (" + std::to_string(c.listed.size()) + "):\n";
    for (const std::string& name : c.listed) heading += "  " + name + "\n";
    const size_t at = out.find(heading);
    ASSERT_NE(at, std::string::npos) << "expected:\n" << heading;
    EXPECT_LT(at, closing) << "the list comes before ctest's closing lines";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SecondRun,
    testing::Values(Case{"all_pass_at_once", {"good", "good2"}, true, {}},
                    Case{"one_passes_on_retry", {"good", "flip"}, true, {"Suite.flip"}},
                    Case{"a_test_fails_twice", {"flip", "bad", "good"}, false, {"Suite.flip"}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

}  // namespace
