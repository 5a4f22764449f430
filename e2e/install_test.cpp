// `cmake --install` into a fresh prefix, and the installed program started from another folder:
// it needs nothing of the source or build tree.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/release_version.h"
#include "resources/program_resources.h"
#include "tests/support/host_command.h"
#include "tests/support/platform_test.h"

namespace {
namespace fs = std::filesystem;
using testing_support::readFile;

constexpr const char* kId = "io.github.brenquil.Brenquil";

class InstallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string log = dir + "/install.log";
        int code = testing_support::runHostCommand(
            {"cmake", "--install", BRENQUIL_BUILD_ROOT, "--prefix", prefix}, log);
        ASSERT_EQ(code, 0) << readFile(log);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs a checker on an installed file: it passes with nothing to say.
    void expectQuietPass(const std::vector<std::string>& command) {
        std::string log = dir + "/check.log";
        EXPECT_EQ(testing_support::runHostCommand(command, log), 0) << readFile(log);
        EXPECT_EQ(readFile(log).find("W:"), std::string::npos) << readFile(log);
    }
    std::string dir = testing_support::makeTempDir();
    std::string prefix = dir + "/prefix";
    std::string share = prefix + "/share";
};

std::string sourceFile(const std::string& path) {
    return readFile(std::string(BRENQUIL_SOURCE_ROOT) + "/" + path);
}

TEST_F(InstallTest, InstallsTheDesktopEntryUnderTheProgramsId) {
    EXPECT_TRUE(fs::is_regular_file(prefix + "/bin/brenquil"));
    std::string path = share + "/applications/" + kId + ".desktop";
    std::string entry = readFile(path);
    // Files from the file manager come as arguments; the window's class names the entry.
    for (std::string line : {"[Desktop Entry]", "Type=Application", "Name=Brenquil",
                             "Terminal=false", "MimeType=text/plain;"}) {
        EXPECT_NE(entry.find(line + "\n"), std::string::npos) << line << entry;
    }
    EXPECT_NE(entry.find("Icon=" + std::string(kId) + "\n"), std::string::npos) << entry;
    // The class SDL gives the window, after the program's file (SdlWindowTest sees it).
    EXPECT_NE(entry.find("StartupWMClass=brenquil\n"), std::string::npos) << entry;
    // Its hints count too: an entry in two main categories shows twice in the desktop's menu.
    ASSERT_TRUE(testing_support::onPath("desktop-file-validate"))
        << "desktop-file-validate: tools/install-deps.sh adds it";
    std::string log = dir + "/validate.log";
    EXPECT_EQ(testing_support::runHostCommand({"desktop-file-validate", path}, log), 0);
    EXPECT_EQ(readFile(log), "");
}

// The launcher passes what the Exec line's field code asks for: %F gives every file chosen at
// once, %f one file to each start. The program opens one file at a time, so two at once must be
// given as two starts.
TEST_F(InstallTest, TheDesktopEntryGivesTheProgramOneFileAStart) {
    std::string entry = readFile(share + "/applications/" + kId + ".desktop");
    size_t exec = entry.find("\nExec=");
    ASSERT_NE(exec, std::string::npos) << entry;
    std::string line = entry.substr(exec + 6, entry.find('\n', exec + 1) - exec - 6);
    std::string root = dir + "/root", one = dir + "/one.txt", two = dir + "/two.txt";
    std::ofstream(one) << "one\n";
    std::ofstream(two) << "two\n";
    std::string log = dir + "/two-files.log";
    int code = testing_support::runHostCommand(
        {prefix + "/bin/brenquil", "--headless", "--root", root, "--script", "/dev/null", one, two},
        log);
    ASSERT_NE(code, 0) << "the program now takes several files: %F would do";
    EXPECT_EQ(line, "brenquil %f") << readFile(log);
}

TEST_F(InstallTest, TheMetadataValidatesAndNamesThisRelease) {
    std::string path = share + "/metainfo/" + kId + ".metainfo.xml";
    std::string metadata = readFile(path);
    testing_support::Release release = testing_support::changelogRelease();
    ASSERT_FALSE(release.version.empty());
    EXPECT_NE(metadata.find("<id>" + std::string(kId) + "</id>"), std::string::npos);
    EXPECT_NE(metadata.find("<project_license>MIT</project_license>"), std::string::npos);
    EXPECT_NE(metadata.find("<launchable type=\"desktop-id\">" + std::string(kId) + ".desktop<"),
              std::string::npos);
    EXPECT_NE(metadata.find("<release version=\"" + release.version + "\" date=\"" + release.date +
                            "\">"),
              std::string::npos)
        << metadata;
    if (!testing_support::onPath("appstreamcli"))
        GTEST_SKIP() << "appstreamcli: tools/install-deps.sh adds it (package appstream)";
    // The tree as installed: the metadata with the desktop entry it launches.
    expectQuietPass({"appstreamcli", "validate-tree", "--no-net", prefix});
}

TEST_F(InstallTest, InstallsTheManualPageAndTheLicence) {
    std::string log = dir + "/manual.log";
    ASSERT_EQ(
        testing_support::runHostCommand({"gzip", "-dc", share + "/man/man1/brenquil.1.gz"}, log),
        0);
    std::string manual = readFile(log);
    EXPECT_EQ(manual, sourceFile("data/brenquil.1"));
    std::string release = testing_support::changelogRelease().version;
    EXPECT_EQ(manual.rfind(".TH BRENQUIL 1 ", 0), 0u);
    EXPECT_NE(manual.find("\"brenquil " + release + "\""), std::string::npos)
        << manual.substr(0, manual.find('\n'));
    for (const char* section : {"NAME", "SYNOPSIS", "OPTIONS", "COPYRIGHT", "SEE ALSO"}) {
        EXPECT_NE(manual.find(std::string(".SH ") + section + "\n"), std::string::npos) << section;
    }
    for (const char* option :
         {"root", "screen", "dpi", "zoom", "headless", "script", "clock", "version", "help"}) {
        EXPECT_NE(manual.find(std::string("\\-\\-") + option), std::string::npos) << option;
    }
    std::string licence = sourceFile("LICENSE");
    EXPECT_EQ(licence.rfind("MIT License\n", 0), 0u);
    EXPECT_NE(licence.find("The Brenquil authors"), std::string::npos);
    EXPECT_EQ(readFile(share + "/doc/brenquil/copyright"), licence);
    EXPECT_EQ(readFile(share + "/doc/brenquil/CHANGELOG.md"), sourceFile("CHANGELOG.md"));
}

// The picture's 0xAARRGGBB words as Cairo holds them, premultiplied and rounded.
std::uint32_t premultiplied(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    auto c = [a](std::uint32_t v) { return (v * a + 127) / 255; };
    return a << 24 | c(p >> 16 & 0xFF) << 16 | c(p >> 8 & 0xFF) << 8 | c(p & 0xFF);
}

// Pixels of a PNG that differ from the picture by more than one step in a channel.
int pixelsUnlike(cairo_surface_t* image, const PictureResource& picture) {
    const unsigned char* data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image), unlike = 0;
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < picture.width; ++x) {
            std::uint32_t want = premultiplied(picture.pixels[y * picture.width + x]);
            for (int shift = 0; shift < 32; shift += 8) {
                int d = int(row[x] >> shift & 0xFF) - int(want >> shift & 0xFF);
                if (d > 1 || d < -1) {
                    ++unlike;
                    break;
                }
            }
        }
    }
    return unlike;
}

// Every size is drawn from the one SVG, and the window's icon is the 64 pixel one.
TEST_F(InstallTest, InstallsTheIconAtEverySizeFromOnePicture) {
    std::string icons = share + "/icons/hicolor/";
    std::string svg = readFile(icons + "scalable/apps/" + kId + ".svg");
    EXPECT_EQ(svg, sourceFile(std::string("data/icons/") + kId + ".svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    const PictureResource& window = programIconPicture();
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        std::string name = std::to_string(size) + "x" + std::to_string(size) + "/apps/" + kId;
        std::string path = icons + name + ".png";
        EXPECT_EQ(readFile(path), sourceFile("data/icons/hicolor/" + name + ".png"));
        cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << path;
        EXPECT_EQ(cairo_image_surface_get_width(image), size);
        EXPECT_EQ(cairo_image_surface_get_height(image), size);
        if (size == window.width && size == window.height) {
            EXPECT_EQ(pixelsUnlike(image, window), 0);
        }
        cairo_surface_destroy(image);
    }
    EXPECT_EQ(window.width, 64);
}

// An SVG changed without drawing its pictures again would leave them stale.
TEST(IconSourceTest, TheCommittedPicturesAreWhatTheSvgDraws) {
    for (const char* tool : {"rsvg-convert", "convert"}) {
        if (!testing_support::onPath(tool)) GTEST_SKIP() << tool << " draws the icons";
    }
    testing_support::TempFolder out;
    std::string log = out.path() + "/make-icons.log";
    ASSERT_EQ(testing_support::runHostCommand(
                  {std::string(BRENQUIL_SOURCE_ROOT) + "/tools/make-icons.sh", out.path()}, log),
              0)
        << readFile(log);
    std::vector<std::string> made{"resources/program_icon_pixels.inc"};
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        made.push_back("data/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                       "/apps/" + kId + ".png");
    }
    for (const std::string& file : made) {
        EXPECT_EQ(readFile(out.path() + "/" + file), sourceFile(file))
            << file << ": run tools/make-icons.sh and commit what it writes";
    }
}

TEST_F(InstallTest, TheInstalledProgramRunsFromAnotherFolder) {
    std::string elsewhere = dir + "/elsewhere", root = dir + "/root";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere + "/script.txt") << "shot start.png\ndump\n";
    std::string log = dir + "/run.log";
    int code = testing_support::runHostCommand(
        {"sh", "-c", "cd \"$1\" && exec \"$2\" --headless --root \"$3\" --script script.txt", "sh",
         elsewhere, prefix + "/bin/brenquil", root},
        log);
    std::string out = readFile(log);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("\"class\":\"BRENQUIL\""), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(root + "/My Documents/Welcome to Brenquil.txt"));
    EXPECT_TRUE(fs::is_regular_file(elsewhere + "/start.png"));
}

// The installed program finds its desktop module in its own library folder, none beside it.
TEST_F(InstallTest, TheInstalledProgramOpensItsDesktopWindow) {
    for (const char* tool : {"xvfb-run", "xdotool"}) {
        if (!testing_support::onPath(tool))
            GTEST_SKIP() << tool << ": tools/install-deps.sh adds it";
    }
    EXPECT_FALSE(fs::exists(prefix + "/bin/brenquil-desktop.so"));
    const char* script = R"sh(
. "$1"; timeout -k 2 60 "$2" --root "$3" >"$4" 2>&1 &
pid=$!
wait_for_window Brenquil $pid >/dev/null
shown=$?
kill $pid
wait $pid
exit $shown
)sh";
    std::string log = dir + "/desktop.log", programLog = dir + "/program.log";
    int code = testing_support::runHostCommand(
        {"timeout", "-k", "5", "120", "xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "sh", "-c",
         script, "sh", BRENQUIL_SOURCE_ROOT "/tests/support/desktop.sh", prefix + "/bin/brenquil",
         dir + "/root", programLog},
        log);
    EXPECT_EQ(code, 0) << readFile(log) << "\nprogram:\n" << readFile(programLog);
}

}  // namespace
