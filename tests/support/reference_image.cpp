/*
 * Loads a screenshot and a checked-in picture through cairo and reports how they differ as a gtest
 * result. The update switch is handled first and ends the call before either picture is decoded.
 * Otherwise the two are checked for being readable, then for equal size, then pixel by pixel, and
 * each stage relies on the one before it. Only a pixel difference keeps a copy of the shot.
 */
#include "tests/support/reference_image.h"

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace testing_support {

namespace {
struct Image {
    explicit Image(const std::string& path)
        : surface(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Image() { cairo_surface_destroy(surface); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    // 0xRRGGBB; the screen has no transparency to compare.
    uint32_t pixel(int x, int y) const {
        // Rows are found by the stride in bytes, since cairo may pad them beyond four bytes per
        // pixel. The mask drops the top byte, so 0xFF102030 gives 0x102030. Nothing checks x and y
        // here.
        const unsigned char* row =
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }

    cairo_surface_t* surface;
};

std::string keptCopy(const std::string& shot, const std::string& reference) {
    const char* base = getenv("TMPDIR");
    std::string kept = std::string(base && *base ? base : "/tmp") + "/" +
                       std::filesystem::path(reference).stem().string() + ".actual.png";
    // Copy errors are swallowed so that they cannot throw while the failure message is being
    // built.
    std::error_code ignored;
    std::filesystem::copy_file(shot, kept, std::filesystem::copy_options::overwrite_existing,
                               ignored);
    return kept;
}
}  // namespace

::testing::AssertionResult matchesReference(const std::string& shot, const std::string& reference) {
    std::string path = std::string(BRENQUIL_SOURCE_ROOT) + "/" + reference;
    // Being set is enough, even to an empty value.
    if (getenv("BRENQUIL_UPDATE_REFERENCES")) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::copy_file(shot, path, std::filesystem::copy_options::overwrite_existing);
        return ::testing::AssertionSuccess() << "wrote " << path;
    }
    Image actual(shot), expected(path);
    if (!actual.ok()) return ::testing::AssertionFailure() << shot << " is no PNG";
    if (!expected.ok()) return ::testing::AssertionFailure() << "no reference " << path;
    // Must come before the loops, which use the actual picture's bounds for both pictures.
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        return ::testing::AssertionFailure()
               << shot << " is " << actual.width() << "x" << actual.height() << ", " << reference
               << " " << expected.width() << "x" << expected.height();
    }
    // Cairo asks for a flush before a surface's memory is read directly.
    cairo_surface_flush(actual.surface);
    cairo_surface_flush(expected.surface);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) == expected.pixel(x, y)) continue;
            // The scan goes row by row, so this is the topmost differing pixel, and the leftmost
            // in its row.
            if (differing++ == 0) firstX = x, firstY = y;
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixels differ from " << reference << ", the first at " << firstX << ","
           << firstY << "; the shot is kept as " << keptCopy(shot, reference);
}

}  // namespace testing_support
