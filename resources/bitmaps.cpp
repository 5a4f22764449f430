// The browser's item pictures, drawn here as pixels: a folder and a note pad. Each is a 16 x 16
// bitmap whose picture has twice the pixels, so that the 192-dpi screen shows every one.
#include <array>

#include "resources/program_resources.h"

namespace {
constexpr int kSize = 16;
constexpr int kFine = 2 * kSize;
using Pixels = std::array<DWORD, kFine * kFine>;

constexpr DWORD kClear = 0x00000000;
constexpr DWORD kFolderEdge = 0xFF9A6B12;
constexpr DWORD kFolderBack = 0xFFE8B33A;
constexpr DWORD kFolderFront = 0xFFFFD56B;
constexpr DWORD kFolderShine = 0xFFFFEBB0;
constexpr DWORD kPadEdge = 0xFF1B2F5E;
constexpr DWORD kPage = 0xFFFFFFFF;
constexpr DWORD kBinding = 0xFF2E6FC7;
constexpr DWORD kRing = 0xFFDDE6F5;
constexpr DWORD kRule = 0xFF8FB0E0;

void fillRect(Pixels& p, int left, int top, int right, int bottom, DWORD color) {
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) p[y * kFine + x] = color;
    }
}

// An outlined box: the edge two fine pixels wide, so that it survives the 96-dpi reduction.
void box(Pixels& p, int left, int top, int right, int bottom, DWORD edge, DWORD inside) {
    fillRect(p, left, top, right, bottom, edge);
    fillRect(p, left + 2, top + 2, right - 2, bottom - 2, inside);
}

Pixels folder() {
    Pixels p;
    p.fill(kClear);
    box(p, 2, 5, 14, 11, kFolderEdge, kFolderBack);
    box(p, 2, 8, 30, 27, kFolderEdge, kFolderBack);
    box(p, 2, 12, 30, 27, kFolderEdge, kFolderFront);
    fillRect(p, 4, 14, 28, 15, kFolderShine);
    return p;
}

Pixels notePad() {
    Pixels p;
    p.fill(kClear);
    box(p, 6, 3, 26, 30, kPadEdge, kPage);
    fillRect(p, 8, 5, 24, 9, kBinding);
    for (int x = 10; x < 24; x += 4) fillRect(p, x, 6, x + 2, 8, kRing);
    for (int y = 13; y <= 25; y += 4) fillRect(p, 9, y, 23, y + 1, kRule);
    return p;
}
}  // namespace

const BitmapResource& folderBitmap() {
    static const Pixels pixels = folder();
    static const PictureResource picture{kFine, kFine, pixels.data()};
    static const BitmapResource bitmap{kSize, kSize, &picture};
    return bitmap;
}

const BitmapResource& notePadBitmap() {
    static const Pixels pixels = notePad();
    static const PictureResource picture{kFine, kFine, pixels.data()};
    static const BitmapResource bitmap{kSize, kSize, &picture};
    return bitmap;
}
