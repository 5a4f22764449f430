// The resource table: the program's strings, menus, dialogs, accelerators and pictures, as C++
// records registered once at entry.
#include "platform/gdi/resources.h"

#include <cairo.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/api/platform.h"
#include "platform/base/text.h"
#include "platform/core/screen.h"
#include "platform/gdi/device_context.h"

namespace platform {

namespace {
// The address of a record is the HICON handed to the program, so a record must stay where it is
// for as long as the handle is in use.
struct IconRecord {
    const PictureResource* picture;
};

// Owns what was made from the registered table: icon records and accelerator handles. The table
// itself is only pointed to, so it must outlive its registration. Copying is off because two
// copies would destroy the same accelerator tables.
struct ResourceState {
    ResourceState() = default;
    ResourceState(const ResourceState&) = delete;
    ResourceState& operator=(const ResourceState&) = delete;
    ~ResourceState() { clear(); }
    // The accelerator handles are destroyed before the map forgets them. Freeing the icon records
    // ends every HICON given out so far.
    void clear() {
        for (auto& [id, accelerators] : acceleratorTables) DestroyAcceleratorTable(accelerators);
        acceleratorTables.clear();
        icons.clear();
        table = nullptr;
    }
    const ResourceTable* table = nullptr;
    std::map<WORD, std::unique_ptr<IconRecord>> icons;
    std::map<WORD, HACCEL> acceleratorTables;
};

ResourceState& state() {
    static ResourceState s;
    return s;
}

// Types are compared as numbers held in the pointer, never as text, so two equal strings at
// different addresses do not match.
bool sameType(LPCWSTR a, LPCWSTR b) {
    return reinterpret_cast<ULONG_PTR>(a) == reinterpret_cast<ULONG_PTR>(b);
}

// Only numbered resources exist; a name that is a string names none.
bool numberOf(LPCWSTR name, WORD& id) {
    if (!IS_INTRESOURCE(name)) return false;
    // Nothing is lost in the cast, since IS_INTRESOURCE has already shown that the value fits 16
    // bits.
    id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    return true;
}

// The entry's data is untyped and the cast is unchecked: the caller must pair each resource type
// with its own record, such as RT_STRING with StringResource.
template <class T>
const T* recordOf(LPCWSTR type, LPCWSTR name) {
    const ResourceEntry* entry = findResourceEntry(type, name);
    return entry ? static_cast<const T*>(entry->data) : nullptr;
}

// Makes a cairo surface of the picture's full pixel size, which the caller must destroy or hand
// on. Source pixels carry alpha in the top byte and plain colours; cairo wants the colours already
// multiplied by alpha.
cairo_surface_t* surfaceOf(const PictureResource& picture) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
        // The stride is in bytes and is cairo's choice, so rows are found through it and not
        // through the width.
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < picture.width; ++x) {
            uint32_t p = picture.pixels[y * picture.width + x];
            uint32_t a = p >> 24;
            // Adding 127 rounds to the nearest value: a colour of 200 at alpha 128 gives (25600 +
            // 127) / 255 = 100. The result never exceeds the alpha, as the format requires.
            auto premultiplied = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (premultiplied((p >> 16) & 0xFF) << 16) |
                     (premultiplied((p >> 8) & 0xFF) << 8) | premultiplied(p & 0xFF);
        }
    }
    // Cairo has to be told that the pixels were written behind its back, or it may use what it had
    // cached.
    cairo_surface_mark_dirty(surface);
    return surface;
}
}  // namespace

// Searches in table order, so the first of two entries with the same type and number wins. Before
// a table is registered nothing is found.
const ResourceEntry* findResourceEntry(LPCWSTR type, LPCWSTR name) {
    WORD id = 0;
    const ResourceTable* table = state().table;
    if (!table || !numberOf(name, id)) return nullptr;
    for (int i = 0; i < table->count; ++i) {
        const ResourceEntry& e = table->entries[i];
        if (e.id == id && sameType(e.type, type)) return &e;
    }
    return nullptr;
}

// Looks the handle up by address without dereferencing it, so an unknown one gives nullptr instead
// of a bad read.
const PictureResource* pictureOfIcon(HICON icon) {
    for (const auto& [id, record] : state().icons) {
        if (reinterpret_cast<HICON>(record.get()) == icon) return record->picture;
    }
    return nullptr;
}

void drawPicture(HDC hdc, const PictureResource& picture, const RECT& into) {
    cairo_t* cr = cairoFor(hdc);
    // An empty picture is turned away before its size is used as a divisor below; a context
    // already made must still be destroyed.
    if (!cr || picture.width <= 0 || picture.height <= 0) {
        if (cr) cairo_destroy(cr);
        return;
    }
    cairo_surface_t* surface = surfaceOf(picture);
    cairo_translate(cr, into.left, into.top);
    // The scale is set before the source, so one picture pixel covers one scaled unit: 16 pixels
    // drawn into a width of 32 are doubled.
    cairo_scale(cr, double(into.right - into.left) / picture.width,
                double(into.bottom - into.top) / picture.height);
    cairo_set_source_surface(cr, surface, 0, 0);
    // Device pixels stay sharp; drawn at a finer resolution they are smoothed.
    cairo_pattern_set_filter(cairo_get_source(cr), screen().renderScale() == 1
                                                       ? CAIRO_FILTER_NEAREST
                                                       : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void resetResources() {
    state().clear();
}

}  // namespace platform

using namespace platform;

// A null table leaves the current one in place. Otherwise the caches go first: they are keyed by
// number alone, and an old icon would answer for the same number in the new table.
BOOL RegisterResourceTable(HINSTANCE, const ResourceTable* table) {
    if (!table) return FALSE;
    resetResources();
    state().table = table;
    return TRUE;
}

// The handle is the table entry's own address, so there is nothing to release.
HRSRC FindResourceW(HMODULE, LPCWSTR name, LPCWSTR type) {
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(findResourceEntry(type, name)));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    if (!resource) return nullptr;
    return const_cast<void*>(reinterpret_cast<const ResourceEntry*>(resource)->data);
}

LPVOID LockResource(HGLOBAL data) {
    return data;
}

// Returns 0 and leaves the buffer alone when the string is missing or there is no room for it.
int LoadStringW(HINSTANCE, UINT id, LPWSTR buffer, int bufferMax) {
    const auto* s = recordOf<StringResource>(RT_STRING, MAKEINTRESOURCEW(id));
    if (!s || !buffer || bufferMax <= 0) return 0;
    return copyToBuffer(viewOf(s->text), buffer, bufferMax);
}

HACCEL LoadAcceleratorsW(HINSTANCE, LPCWSTR name) {
    WORD id = 0;
    const auto* a = recordOf<AcceleratorResource>(RT_ACCELERATOR, name);
    if (!a || !numberOf(name, id)) return nullptr;
    // One table is made per number and shared by later calls. A failed creation leaves null here,
    // so the next call tries again.
    HACCEL& cached = state().acceleratorTables[id];
    if (!cached) cached = CreateAcceleratorTableW(a->entries, a->count);
    return cached;
}

HICON LoadIconW(HINSTANCE, LPCWSTR name) {
    WORD id = 0;
    const auto* picture = recordOf<PictureResource>(RT_GROUP_ICON, name);
    if (!picture) picture = recordOf<PictureResource>(RT_ICON, name);
    if (!picture || !numberOf(name, id)) return nullptr;
    // The cache is keyed by number, so repeated loads return the same handle. The record is on the
    // heap and keeps its address as the map grows.
    auto& record = state().icons[id];
    if (!record) record = std::make_unique<IconRecord>(IconRecord{picture});
    return reinterpret_cast<HICON>(record.get());
}

// Icons from LoadIconW are shared and live as long as the resource table.
BOOL DestroyIcon(HICON icon) {
    // Frees nothing; the answer only tells whether the handle is a known icon.
    return pictureOfIcon(icon) ? TRUE : FALSE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    const PictureResource* picture = pictureOfIcon(icon);
    if (!picture || !dcOf(hdc)) return FALSE;
    // The size comes from the system metrics, so a picture of another size is stretched to it.
    RECT into{x, y, x + GetSystemMetrics(SM_CXICON), y + GetSystemMetrics(SM_CYICON)};
    drawPicture(hdc, *picture, into);
    return TRUE;
}

// Unlike an icon, each load makes a new bitmap object with its own surface.
HBITMAP LoadBitmapW(HINSTANCE, LPCWSTR name) {
    const auto* record = recordOf<BitmapResource>(RT_BITMAP, name);
    if (!record || !record->picture || record->width <= 0 || record->height <= 0) return nullptr;
    const PictureResource& picture = *record->picture;
    // The picture may be finer than the bitmap's stated size but not coarser.
    if (picture.width < record->width || picture.height < record->height) return nullptr;
    auto* bitmap = new Bitmap;
    bitmap->width = record->width;
    bitmap->height = record->height;
    bitmap->surface = surfaceOf(picture);
    // Drawing code sees the stated size while the extra pixels are kept: a 64-pixel picture for a
    // width of 32 gets a device scale of 2.
    cairo_surface_set_device_scale(bitmap->surface, double(picture.width) / record->width,
                                   double(picture.height) / record->height);
    return addGdiObject(bitmap);
}
