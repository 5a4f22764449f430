// Writes the program icon (icon 101's pixel picture) as a square PNG of the size asked for, for
// the desktop's icon theme: `icon_png SIZE FILE`. Whole multiples of the picture keep its pixels
// sharp; other sizes are smoothed.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "resources/program_resources.h"

namespace {
// Cairo's ARGB32 holds premultiplied colour.
cairo_surface_t* surfaceOf(const PictureResource& picture) {
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < picture.width; ++x) {
            std::uint32_t p = picture.pixels[y * picture.width + x];
            std::uint32_t a = p >> 24;
            auto channel = [&](int shift) { return ((p >> shift) & 0xFF) * a / 255; };
            row[x] = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}
}  // namespace

int main(int argc, char** argv) {
    int size = argc == 3 ? atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: icon_png SIZE FILE.png (SIZE 16 to 1024)\n");
        return 2;
    }
    const PictureResource& picture = programIconPicture();
    cairo_surface_t* source = surfaceOf(picture);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(target);
    cairo_scale(cr, static_cast<double>(size) / picture.width,
                static_cast<double>(size) / picture.height);
    cairo_set_source_surface(cr, source, 0, 0);
    bool whole = size % picture.width == 0 && size % picture.height == 0;
    cairo_pattern_set_filter(cairo_get_source(cr),
                             whole ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_status_t written = cairo_surface_write_to_png(target, argv[2]);
    cairo_surface_destroy(target);
    cairo_surface_destroy(source);
    if (written != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "icon_png: cannot write %s: %s\n", argv[2],
                     cairo_status_to_string(written));
        return 1;
    }
    return 0;
}
