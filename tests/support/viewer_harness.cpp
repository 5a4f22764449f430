#include "tests/support/viewer_harness.h"

#include "frame/window_class.h"
#include "platform/base/text.h"
#include "platform/core/message_queue.h"
#include "tests/support/stand_in_window.h"
#include "wiki/text_style.h"

namespace testing_support {

namespace {
LRESULT CALLBACK holderProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CONTEXTMENU) {
        ++holderRecord().contextMenus;
        holderRecord().lastContextPoint = lp;
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

HolderRecord& holderRecord() {
    static HolderRecord record;
    return record;
}

ViewerHarness::ViewerHarness() {
    // The record is one static shared by all harnesses, so counts from an earlier test are cleared
    // before the new holder exists.
    holderRecord() = HolderRecord{};
    settings.loadDefaults(u"\\Brenquil.ini");
    document.setSettings(&settings);
    document.setStyles(&styles);
    registerClass(nullptr, u"MemoViewer");
    holder = createStandInMainWindow(nullptr, u"ViewerHolder", holderProc, u"Holder");
}

ViewerHarness::~ViewerHarness() {
    styles.destroy();
}

void ViewerHarness::create(RECT b) {
    HDC hdc = GetDC(holder);
    styles.create(settings, hdc);
    ReleaseDC(holder, hdc);
    viewer.create(nullptr, holder, holder, b.left, b.top, b.right, b.bottom);
    viewer.attach(mode_, settings, store_, document);
    platform::runUntilIdle();
}

void ViewerHarness::load(std::u16string_view text) {
    // A view need not end in a null character, which c_str() on the copy guarantees.
    std::u16string copy(text);
    document.setText(copy.c_str());
    document.parse();
    viewer.invalidateContent();
    platform::runUntilIdle();
}

std::string layoutDump(const MemoDocument& doc) {
    std::string out;
    for (const TextRun* r = doc.firstRun.get(); r; r = r->next.get()) {
        out += std::to_string(r->boxLeft) + "," + std::to_string(r->boxTop) + "," +
               std::to_string(r->boxRight) + "," + std::to_string(r->boxBottom) + "|" +
               platform::toUtf8(shownText(doc.text, r)) + "\n";
    }
    return out;
}

std::vector<COLORREF> clientPixels(HWND hwnd) {
    RECT c{};
    GetClientRect(hwnd, &c);
    HDC hdc = GetDC(hwnd);
    std::vector<COLORREF> pixels;
    // Goes row by row, so pixel (x, y) is at y * width + x: in a window 240 wide, (5, 2) is at
    // 485.
    for (int y = 0; y < c.bottom; ++y) {
        for (int x = 0; x < c.right; ++x) pixels.push_back(GetPixel(hdc, x, y));
    }
    ReleaseDC(hwnd, hdc);
    return pixels;
}

}  // namespace testing_support
