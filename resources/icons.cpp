// The program's icons: a memo pad with ruled lines and a pencil. The window's is drawn from the
// icon's SVG by tools/make-icons.sh, as the desktop's are; the About box's stays in pixels, at the
// size it is shown.
#include <array>
#include <cmath>

#include "resources/program_resources.h"

namespace {
constexpr int kWindowIconSize = 64;
constexpr std::array<DWORD, kWindowIconSize* kWindowIconSize> kWindowIcon = {
#include "resources/program_icon_pixels.inc"
};

constexpr int kSize = 32;
using Pixels = std::array<DWORD, kSize * kSize>;

constexpr DWORD kClear = 0x00000000;
constexpr DWORD kPage = 0xFFFFFFFF;
constexpr DWORD kEdge = 0xFF1B2F5E;
constexpr DWORD kRule = 0xFFA9C4EB;
constexpr DWORD kWood = 0xFFF2A93B;
constexpr DWORD kLead = 0xFF3A3A3A;

// The right and bottom edges are exclusive. Nothing is clipped, so callers must keep within 0 to
// kSize.
void fillRect(Pixels& p, int left, int top, int right, int bottom, DWORD color) {
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) p[y * kSize + x] = color;
    }
}

// The pencil lies from the lower left to the upper right over the page.
void drawPencil(Pixels& p) {
    // The centre runs from (13, 27) to (28, 12), and the first three steps are the lead. Moving x
    // and y together by w crosses that line at a right angle, which makes the pencil three pixels
    // wide.
    for (int t = 0; t < 16; ++t) {
        int x = 13 + t, y = 27 - t;
        DWORD color = t < 3 ? kLead : kWood;
        for (int w = -1; w <= 1; ++w) {
            int px = x + w, py = y + w;
            if (px >= 0 && px < kSize && py >= 0 && py < kSize) p[py * kSize + px] = color;
        }
    }
}

Pixels memoPad(DWORD band) {
    Pixels p;
    // A fresh std::array holds indeterminate values, so the background must be filled in first.
    // Later shapes paint over earlier ones: the page leaves a one-pixel edge, and the pencil
    // covers the rules at rows 12, 16, 20 and 24.
    p.fill(kClear);
    fillRect(p, 4, 2, 26, 30, kEdge);
    fillRect(p, 5, 3, 25, 29, kPage);
    fillRect(p, 5, 3, 25, 9, band);
    for (int y = 12; y <= 26; y += 4) fillRect(p, 7, y, 23, y + 1, kRule);
    drawPencil(p);
    return p;
}
}  // namespace

const PictureResource& programIconPicture() {
    static const PictureResource picture{kWindowIconSize, kWindowIconSize, kWindowIcon.data()};
    return picture;
}

const PictureResource& aboutIconPicture() {
    static const Pixels pixels = memoPad(0xFF3C9A5A);
    static const PictureResource picture{kSize, kSize, pixels.data()};
    return picture;
}
