// `cmake --install` into a fresh prefix, and the installed program started from another folder:
// it needs nothing of the source or build tree.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "resources/program_resources.h"
#include "tests/support/host_command.h"
#include "tests/support/platform_test.h"

namespace {
namespace fs = std::filesystem;
using testing_support::readFile;

class InstallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string log = dir + "/install.log";
        int code = testing_support::runHostCommand(
            {"cmake", "--install", BRENQUIL_BUILD_ROOT, "--prefix", prefix}, log);
        ASSERT_EQ(code, 0) << readFile(log);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir = testing_support::makeTempDir();
    std::string prefix = dir + "/prefix";
};

// The image's pixel at the centre of picture pixel x, y scaled up, as 0xAARRGGBB. Cairo keeps
// colour premultiplied, which leaves the opaque pixels of the picture as they are and makes the
// clear ones 0.
std::uint32_t scaledPixel(cairo_surface_t* image, int x, int y, int scale) {
    const unsigned char* row = cairo_image_surface_get_data(image) +
                               (y * scale + scale / 2) * cairo_image_surface_get_stride(image);
    return reinterpret_cast<const std::uint32_t*>(row)[x * scale + scale / 2];
}

TEST_F(InstallTest, InstallsTheProgramItsDesktopEntryIconsAndManualPage) {
    EXPECT_TRUE(fs::is_regular_file(prefix + "/bin/brenquil"));
    std::string entry = readFile(prefix + "/share/applications/brenquil.desktop");
    for (const char* line : {"[Desktop Entry]\n", "Type=Application\n", "Name=Brenquil\n",
                             "Exec=brenquil\n", "Icon=brenquil\n", "Terminal=false\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line << entry;
    }
    // Its hints count too: an entry in two main categories shows twice in the desktop's menu.
    ASSERT_TRUE(testing_support::onPath("desktop-file-validate"))
        << "desktop-file-validate: tools/install-deps.sh adds it";
    std::string validateLog = dir + "/validate.log";
    EXPECT_EQ(testing_support::runHostCommand(
                  {"desktop-file-validate", prefix + "/share/applications/brenquil.desktop"},
                  validateLog),
              0);
    EXPECT_EQ(readFile(validateLog), "");
    std::string manual = readFile(prefix + "/share/man/man1/brenquil.1");
    EXPECT_EQ(manual.rfind(".TH BRENQUIL 1", 0), 0u);
    for (const char* option :
         {"root", "screen", "dpi", "zoom", "headless", "script", "clock", "version", "help"}) {
        EXPECT_NE(manual.find(std::string("\\-\\-") + option), std::string::npos) << option;
    }

    const PictureResource& picture = programIconPicture();
    for (int size : {48, 128, 256}) {
        SCOPED_TRACE(size);
        std::string path = prefix + "/share/icons/hicolor/" + std::to_string(size) + "x" +
                           std::to_string(size) + "/apps/brenquil.png";
        cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << path;
        EXPECT_EQ(cairo_image_surface_get_width(image), size);
        EXPECT_EQ(cairo_image_surface_get_height(image), size);
        // The whole multiples show the picture pixel for pixel.
        if (size % picture.width == 0) {
            int scale = size / picture.width, wrong = 0;
            for (int y = 0; y < picture.height; ++y) {
                for (int x = 0; x < picture.width; ++x) {
                    std::uint32_t want = picture.pixels[y * picture.width + x];
                    if (scaledPixel(image, x, y, scale) != (want >> 24 ? want : 0)) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
        cairo_surface_destroy(image);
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

}  // namespace
