// `cpack -G DEB` from the build, and the package looked into as apt and dpkg would: its control
// fields, the files it installs, and that its program is stripped. Runs where dpkg-deb and
// dpkg-shlibdeps (package dpkg-dev) are installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/release_version.h"
#include "tests/support/host_command.h"
#include "tests/support/platform_test.h"

namespace {
namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::runHostCommand;

// The package is built once for every test here: cpack installs, strips and compresses the
// whole program each time, which a slow machine feels.
class PackageTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const char* tool : {"cpack", "dpkg-deb", "dpkg-shlibdeps", "readelf"}) {
            if (!testing_support::onPath(tool)) return;
        }
        built = std::make_unique<Built>();
    }
    static void TearDownTestSuite() { built.reset(); }
    void SetUp() override {
        if (!built)
            GTEST_SKIP() << "cpack, dpkg-deb, dpkg-shlibdeps, readelf: tools/install-deps.sh";
        ASSERT_FALSE(built->package.empty()) << built->log;
        package = built->package;
    }
    // What a command prints, which must succeed.
    std::string output(const std::vector<std::string>& command) {
        std::string log = dir.path() + "/out.log";
        int code = runHostCommand(command, log);
        EXPECT_EQ(code, 0) << readFile(log);
        return readFile(log);
    }
    testing_support::TempFolder dir;
    std::string package;

  private:
    struct Built {
        Built() {
            std::string cpackLog = dir.path() + "/cpack.log";
            int code = runHostCommand(
                {"cpack", "--config", std::string(BRENQUIL_BUILD_ROOT) + "/CPackConfig.cmake", "-G",
                 "DEB", "-B", dir.path()},
                cpackLog);
            log = readFile(cpackLog);
            if (code != 0) return;
            for (const auto& entry : fs::directory_iterator(dir.path())) {
                if (entry.path().extension() == ".deb") package = entry.path();
            }
        }
        testing_support::TempFolder dir;
        std::string package;
        std::string log;
    };
    static std::unique_ptr<Built> built;
};
std::unique_ptr<PackageTest::Built> PackageTest::built;

TEST_F(PackageTest, DeclaresTheLibrariesTheProgramLinks) {
    std::string release = testing_support::changelogRelease().version;
    EXPECT_EQ(fs::path(package).filename().string().rfind("brenquil_" + release + "_", 0), 0u)
        << package;
    EXPECT_EQ(output({"dpkg-deb", "-f", package, "Package"}), "brenquil\n");
    EXPECT_EQ(output({"dpkg-deb", "-f", package, "Version"}), release + "\n");
    std::string depends = output({"dpkg-deb", "-f", package, "Depends"});
    // Read off the program and its desktop module by dpkg-shlibdeps, each with the version it
    // needs at least.
    for (const char* library :
         {"libc6 (>=", "libstdc++6 (>=", "libsdl2-2.0-0 (>= 2.26", "libcairo2 (>=",
          "libpango-1.0-0 (>=", "libiniparser1 (>=", "libx11-6", "libicu", "libibus-1.0-5"}) {
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
    }
    // The fonts are no library: the package names them itself.
    EXPECT_NE(depends.find("fonts-nanum"), std::string::npos) << depends;
}

TEST_F(PackageTest, InstallsTheProgramItsDesktopFilesAndLicenceUnderUsr) {
    std::string files = output({"dpkg-deb", "-c", package});
    for (const char* path :
         {"./usr/bin/brenquil", "./usr/lib/brenquil/backends/brenquil-desktop.so",
          "./usr/share/applications/io.github.brenquil.Brenquil.desktop",
          "./usr/share/metainfo/io.github.brenquil.Brenquil.metainfo.xml",
          "./usr/share/icons/hicolor/scalable/apps/io.github.brenquil.Brenquil.svg",
          "./usr/share/icons/hicolor/16x16/apps/io.github.brenquil.Brenquil.png",
          "./usr/share/icons/hicolor/256x256/apps/io.github.brenquil.Brenquil.png",
          "./usr/share/man/man1/brenquil.1.gz", "./usr/share/doc/brenquil/copyright",
          "./usr/share/doc/brenquil/changelog.gz", "./usr/share/doc/brenquil/CHANGELOG.md"}) {
        EXPECT_NE(files.find(std::string(path) + "\n"), std::string::npos) << path << files;
    }
    // Every file is root's, as every file a package puts in /usr is, and nothing is outside /usr.
    std::istringstream lines(files);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.find(" root/root "), std::string::npos) << line;
        EXPECT_NE(line.find(" ./usr/"), std::string::npos) << line;
    }
    EXPECT_EQ(files.find("./usr/local"), std::string::npos) << files;
}

// Debian's own checker: what it finds would keep the package out of a Debian archive.
TEST_F(PackageTest, LintianFindsNothingWrong) {
    if (!testing_support::onPath("lintian"))
        GTEST_SKIP() << "lintian: tools/install-deps.sh adds it";
    std::string log = dir.path() + "/lintian.log";
    EXPECT_EQ(runHostCommand({"lintian", package}, log), 0) << readFile(log);
    std::istringstream lines(readFile(log));
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.rfind("E:", 0) != 0 && line.rfind("W:", 0) != 0) << line;
    }
}

TEST_F(PackageTest, TheProgramIsStripped) {
    std::string unpacked = dir.path() + "/unpacked";
    output({"dpkg-deb", "-x", package, unpacked});
    std::string sections = output({"readelf", "-S", "-W", unpacked + "/usr/bin/brenquil"});
    EXPECT_NE(sections.find(".text"), std::string::npos) << sections;
    EXPECT_EQ(sections.find(".symtab"), std::string::npos) << "symbols left in the program";
    EXPECT_EQ(sections.find(".debug_"), std::string::npos) << "debugging data left in the program";
    // The build's own program keeps its symbols, so this is the package's doing.
    std::string built = output({"readelf", "-S", "-W", BRENQUIL_BINARY});
    EXPECT_NE(built.find(".symtab"), std::string::npos);
}

}  // namespace
