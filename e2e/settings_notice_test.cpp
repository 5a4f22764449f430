// A settings file that does not load is named once at start, with why and its line, in a notice
// over the first mode (no box to answer), and it goes at the next action there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/dump_lines.h"
#include "tests/support/platform_test.h"
#include "tests/support/program_run.h"
#include "tests/support/program_text.h"

namespace {

using testing_support::dumpsOf;
using testing_support::runProgram;

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(SettingsNoticeE2eTest, AnIniThatDoesNotLoadIsNamedOnceWithItsLine) {
    std::string root = testing_support::makeTempDir();
    const std::vector<std::string> args = {"--screen", "240x320", "--dpi", "96"};
    runProgram(root, "", args);  // provisions the device
    std::string ini = root + "/Program Files/Brenquil/Brenquil.ini";
    std::ofstream(ini, std::ios::app) << "this line has no equals sign\n";
    testing_support::ProgramResult r = runProgram(root, "dump\nkey Down\ndump\n", args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> d = dumpsOf(r.out);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(count(d[0], testing_support::programText(kIniUnreadableString)), 1u) << d[0];
    EXPECT_NE(d[0].find("Brenquil.ini"), std::string::npos) << d[0];
    EXPECT_NE(d[0].find(testing_support::programText(kIniRejectedLineString)), std::string::npos)
        << d[0];
    EXPECT_EQ(d[0].find("\"text\":\"Warning\""), std::string::npos) << "no box to answer";
    EXPECT_EQ(d[1].find(testing_support::programText(kIniUnreadableString)), std::string::npos)
        << d[1];
    std::filesystem::remove_all(root);
}

}  // namespace
