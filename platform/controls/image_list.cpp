// Image lists: rows of equal pictures cut from bitmaps, drawn by the tree and list views at
// their size scaled with the screen's dpi.
#include <cairo.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/api/controls.h"
#include "platform/core/screen.h"
#include "platform/gdi/device_context.h"

using namespace platform;

namespace {
// Owns one reference to each surface and releases it in the destructor. A copy would release them
// twice, so lists are kept behind unique_ptr.
struct ImageList {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    std::vector<cairo_surface_t*> images;
    ~ImageList() {
        for (cairo_surface_t* image : images) cairo_surface_destroy(image);
    }
};

// Handles are checked against the lists alive, so a destroyed one is refused, not followed.
std::unordered_map<HIMAGELIST, std::unique_ptr<ImageList>>& lists() {
    static std::unordered_map<HIMAGELIST, std::unique_ptr<ImageList>> all;
    return all;
}

// The pointer stays good only until ImageList_Destroy erases the entry.
ImageList* listOf(HIMAGELIST handle) {
    auto it = lists().find(handle);
    return it == lists().end() ? nullptr : it->second.get();
}

// A bitmap may hold finer pixels than its size says; the image keeps them.
cairo_surface_t* cutImage(const ImageList& list, const Bitmap& bitmap, int index) {
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(bitmap.surface, &sx, &sy);
    // With cx 16 and a device scale of 2, the image is 32 pixels wide but still measures 16 units,
    // so later drawing works in the list's own size.
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(list.cx * sx + 0.5),
                                   static_cast<int>(list.cy * sy + 0.5));
    cairo_surface_set_device_scale(image, sx, sy);
    cairo_t* cr = cairo_create(image);
    // Shifting the source left brings the wanted picture to 0: index 3 with cx 16 shifts by 48,
    // and columns 48 to 63 land on 0 to 15.
    cairo_set_source_surface(cr, bitmap.surface, -index * list.cx, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return image;
}

// White pixels of the mask become transparent in the image.
void applyMask(cairo_surface_t* image, const Bitmap& mask, int index, int cx, int cy) {
    cairo_t* cr = cairo_create(image);
    // This operator erases the image wherever the source is opaque, and a new context's source is
    // opaque black. The rectangles gathered below are erased by a single fill.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    // Cairo must finish pending drawing before the pixels are read directly.
    cairo_surface_flush(mask.surface);
    int stride = cairo_image_surface_get_stride(mask.surface);
    unsigned char* data = cairo_image_surface_get_data(mask.surface);
    int width = cairo_image_surface_get_width(mask.surface);
    int height = cairo_image_surface_get_height(mask.surface);
    // Where the mask is smaller than the picture, the uncovered part stays as it was.
    for (int y = 0; y < cy && y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < cx && index * cx + x < width; ++x) {
            // The top byte is left out of the comparison. For index 2 and cx 16, x = 5 reads
            // column 37.
            if ((row[index * cx + x] & 0xFFFFFF) != 0xFFFFFF) continue;
            cairo_rectangle(cr, x, y, 1, 1);
        }
    }
    cairo_fill(cr);
    cairo_destroy(cr);
}
}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow) {
    // A zero size would lead to divisions by zero in ImageList_Add and ImageList_Draw.
    if (cx <= 0 || cy <= 0 || initial < 0 || grow < 0) return nullptr;
    auto list = std::make_unique<ImageList>();
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    // Only reserves room; the list still counts no images.
    list->images.reserve(static_cast<size_t>(initial));
    // The handle is the list's address, taken before the move; moving the unique_ptr leaves the
    // list where it is.
    auto handle = reinterpret_cast<HIMAGELIST>(list.get());
    lists()[handle] = std::move(list);
    return handle;
}

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask) {
    ImageList* list = listOf(handle);
    auto* bitmap = objectOf<Bitmap>(image, GdiObject::Kind::Bitmap);
    // A bitmap too narrow for one whole picture is refused with -1.
    if (!list || !bitmap || !bitmap->surface || bitmap->width < list->cx) return -1;
    auto* maskBitmap =
        (list->flags & ILC_MASK) ? objectOf<Bitmap>(mask, GdiObject::Kind::Bitmap) : nullptr;
    int first = static_cast<int>(list->images.size());
    // Columns left over are ignored: a width of 50 with cx 16 gives 3 pictures. Added to a list of
    // 4, they become 4, 5 and 6, and the call returns 4.
    int count = bitmap->width / list->cx;
    for (int i = 0; i < count; ++i) {
        cairo_surface_t* cut = cutImage(*list, *bitmap, i);
        if (maskBitmap && maskBitmap->surface) applyMask(cut, *maskBitmap, i, list->cx, list->cy);
        list->images.push_back(cut);
    }
    return first;
}

BOOL ImageList_Destroy(HIMAGELIST handle) {
    // Erasing the entry runs the list's destructor, which releases the surfaces. An unknown handle
    // gives FALSE.
    return lists().erase(handle) ? TRUE : FALSE;
}

int ImageList_GetImageCount(HIMAGELIST handle) {
    ImageList* list = listOf(handle);
    return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC hdc, int x, int y, UINT) {
    ImageList* list = listOf(handle);
    if (!list || index < 0 || index >= static_cast<int>(list->images.size()) || !dcOf(hdc))
        return FALSE;
    cairo_t* cr = cairoFor(hdc);
    int width = screen().scaled(list->cx);
    // Translating before scaling keeps x and y unscaled. If 16 is drawn as 24, the factor is 1.5
    // and x = 10 stays 10; in the other order it would become 15.
    cairo_translate(cr, x, y);
    cairo_scale(cr, double(width) / list->cx, double(screen().scaled(list->cy)) / list->cy);
    cairo_surface_t* image = list->images[static_cast<size_t>(index)];
    cairo_set_source_surface(cr, image, 0, 0);
    // Enlarging keeps the device's pixels square; shrinking finer pixels averages them, and so
    // does drawing at a finer resolution than the device's.
    bool square = width >= cairo_image_surface_get_width(image) && screen().renderScale() == 1;
    // The filter belongs to the source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr),
                             square ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return TRUE;
}
