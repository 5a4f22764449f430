// Configuring takes the version from CHANGELOG.md's top release: a change log it cannot take one
// from stops the configure at once, saying why, in place of a version that the package, its
// Debian change log and `--version` would not agree on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/host_command.h"
#include "tests/support/platform_test.h"

namespace {
namespace fs = std::filesystem;
using testing_support::readFile;

TEST(ChangelogVersionTest, AChangeLogWithoutADatedTopReleaseStopsTheConfigure) {
    struct Case {
        const char* what;
        const char* changelog;
        const char* says;
    };
    for (const Case& c : {
             Case{"no release", "# Changelog\n\n## [Unreleased]\n\n- A change.\n",
                  "CHANGELOG.md has no release entry"},
             Case{"a top release without its date",
                  "# Changelog\n\n## [1.1.0]\n\n- A change.\n\n## [1.0.0] - 2027-01-01\n",
                  "CHANGELOG.md's top release '## [1.1.0]' has no date"},
             Case{"a date that is no date", "# Changelog\n\n## [1.1.0] - soon\n",
                  "CHANGELOG.md's top release '## [1.1.0] - soon' has no date"},
         }) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder dir;
        // The version is read before anything else, so the top file alone shows it.
        fs::copy_file(std::string(BRENQUIL_SOURCE_ROOT) + "/CMakeLists.txt",
                      dir.path() + "/CMakeLists.txt");
        { std::ofstream(dir.path() + "/CHANGELOG.md") << c.changelog; }
        std::string log = dir.path() + "/configure.log";
        int code = testing_support::runHostCommand(
            {"cmake", "-S", dir.path(), "-B", dir.path() + "/build", "-G", "Ninja"}, log);
        // CMake wraps its messages: one line, one space, to find the sentence.
        std::string said;
        for (char ch : readFile(log)) {
            if (ch == '\n') ch = ' ';
            if (ch != ' ' || said.empty() || said.back() != ' ') said += ch;
        }
        EXPECT_NE(code, 0) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_FALSE(fs::exists(dir.path() + "/build/CMakeFiles/CMakeSystem.cmake"))
            << "the configure went on to the compilers";
    }
}

}  // namespace
