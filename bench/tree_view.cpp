// The tree view with 11,000 items (1,000 folders of ten memos under one root): filling it and
// painting the first page, and scrolling it by one page; the list view filled with as many.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/api/platform.h"
#include "platform/backend/session.h"
#include "platform/core/message_queue.h"

namespace {

constexpr int kFolders = 1000;
// At most ten, since fill names a memo by the single digit u'0' + m.
constexpr int kMemosPerFolder = 10;

// A session with one parent window and an image list, made afresh for each benchmark function. The
// image list is destroyed while the session still runs.
struct Screen {
    Screen() {
        platform::SessionOptions o;
        o.width = 480;
        o.height = 640;
        o.dpi = 192;
        platform::startSession(o);
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"BenchParent";
        RegisterClassW(&wc);
        parent = CreateWindowExW(0, u"BenchParent", u"", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        images = ImageList_Create(16, 16, ILC_COLOR24, 1, 0);
        // Twice the image width, so adding it yields two images: index 0, which fill gives to
        // folders, and index 1 for memos.
        HBITMAP picture = CreateCompatibleBitmap(nullptr, 32, 16);
        ImageList_Add(images, picture, nullptr);
        // The image list keeps its own copy of the pixels, so the bitmap can go.
        DeleteObject(picture);
    }
    ~Screen() {
        ImageList_Destroy(images);
        platform::endSession();
    }
    HWND child(LPCWSTR cls, DWORD style) {
        return CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 0, 0, 480,
                               536, parent, reinterpret_cast<HMENU>(503), nullptr, nullptr);
    }
    HWND parent = nullptr;
    HIMAGELIST images = nullptr;
};

// Appends one item and returns its handle, which fill passes back as the parent of the next level.
// The label pointer need only last for the send, because the tree copies the text; fill relies on
// this by passing temporaries.
HTREEITEM insert(HWND tree, HTREEITEM under, const std::u16string& text, int image) {
    TVINSERTSTRUCTW in{};
    in.hParent = under;
    in.hInsertAfter = TVI_LAST;
    in.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    in.item.pszText = const_cast<LPWSTR>(text.c_str());
    in.item.iImage = in.item.iSelectedImage = image;
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
}

// Every folder open, so that all 11,000 items are rows.
void fill(HWND tree) {
    HTREEITEM root = insert(tree, TVI_ROOT, u"ROOT", 0);
    for (int f = 0; f < kFolders; ++f) {
        // Letters repeat after 26 folders, so folders 0 and 26 are both "folder A"; the handle,
        // not the label, tells them apart.
        HTREEITEM folder = insert(tree, root, u"folder " + std::u16string(1, u'A' + f % 26), 0);
        for (int m = 0; m < kMemosPerFolder; ++m)
            insert(tree, folder, u"memo " + std::u16string(1, u'0' + m) + u".txt", 1);
        // Sent after the memos are in, because an item without children has nothing to expand.
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(folder));
    }
    // The root opens last, so the folders become rows only with this message.
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
}

DWORD treeStyle() {
    return TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS;
}

void BM_FillTreeAndPaint(benchmark::State& state) {
    Screen screen;
    HWND tree = screen.child(WC_TREEVIEWW, treeStyle());
    SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(screen.images));
    for (auto _ : state) {
        fill(tree);
        UpdateWindow(tree);
        // Emptying the tree and handling the messages left over stay out of the figure, and the
        // next iteration starts with no items.
        state.PauseTiming();
        SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        platform::runUntilIdle();
        state.ResumeTiming();
    }
    // 1000 * 11 + 1 = 11,001: the folders, their memos and the root.
    state.counters["items"] = kFolders * (kMemosPerFolder + 1) + 1;
}
BENCHMARK(BM_FillTreeAndPaint)->Unit(benchmark::kMillisecond);

// What a refresh asks of the control: every item below the root deleted, one branch at a time,
// and the tree filled again.
void BM_RebuildBelowTheRoot(benchmark::State& state) {
    Screen screen;
    HWND tree = screen.child(WC_TREEVIEWW, treeStyle());
    fill(tree);
    UpdateWindow(tree);
    for (auto _ : state) {
        // Asked for in each iteration, since fill makes a new root and the old handle dies with
        // its item.
        auto root = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        // Takes the first child again after each deletion, as a deleted handle cannot be asked for
        // its sibling; the loop ends when the root has no child left.
        while (auto child = reinterpret_cast<HTREEITEM>(
                   SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root))))
            SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child));
        // fill inserts a root of its own, so without this a second one would stand beside the old.
        SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(root));
        fill(tree);
        UpdateWindow(tree);
    }
}
BENCHMARK(BM_RebuildBelowTheRoot)->Unit(benchmark::kMillisecond);

void BM_ScrollTreeOnePage(benchmark::State& state) {
    Screen screen;
    HWND tree = screen.child(WC_TREEVIEWW, treeStyle());
    SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(screen.images));
    fill(tree);
    UpdateWindow(tree);
    for (auto _ : state) {
        int before = GetScrollPos(tree, SB_VERT);
        SendMessageW(tree, WM_VSCROLL, SB_PAGEDOWN, 0);
        UpdateWindow(tree);
        // An unchanged position means the end was reached, so the view jumps to the top. The jump
        // is timed, but its painting falls into the next iteration, together with that page down.
        if (GetScrollPos(tree, SB_VERT) == before) SendMessageW(tree, WM_VSCROLL, SB_TOP, 0);
    }
    state.counters["rows"] = static_cast<double>(SendMessageW(tree, TVM_GETCOUNT, 0, 0));
    state.counters["top"] = GetScrollPos(tree, SB_VERT);
}
BENCHMARK(BM_ScrollTreeOnePage)->Unit(benchmark::kMicrosecond);

// The same paging through the key handler, which moves the selection as well as the view. An
// unchanged scroll position again marks the end, and Home starts over.
void BM_PageDownKeyThroughTree(benchmark::State& state) {
    Screen screen;
    HWND tree = screen.child(WC_TREEVIEWW, treeStyle());
    fill(tree);
    SetFocus(tree);
    UpdateWindow(tree);
    for (auto _ : state) {
        int before = GetScrollPos(tree, SB_VERT);
        SendMessageW(tree, WM_KEYDOWN, VK_NEXT, 0);
        UpdateWindow(tree);
        if (GetScrollPos(tree, SB_VERT) == before) SendMessageW(tree, WM_KEYDOWN, VK_HOME, 0);
    }
}
BENCHMARK(BM_PageDownKeyThroughTree)->Unit(benchmark::kMicrosecond);

// Labels that arrive in order, as a folder's memos do, and labels in no order.
void fillList(benchmark::State& state, bool inOrder) {
    Screen screen;
    HWND list = screen.child(WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                               LVS_SORTASCENDING | LVS_NOCOLUMNHEADER);
    constexpr int kItems = kFolders * (kMemosPerFolder + 1);
    for (auto _ : state) {
        for (int i = 0; i < kItems; ++i) {
            // 7919 shares no factor with 11,000, so the products modulo kItems visit every key
            // exactly once, in scattered order: 0, 7919, 4838 and so on. The largest product,
            // 10,999 * 7919, is about 87 million and fits an int.
            int key = inOrder ? i : (i * 7919) % kItems;
            // The key as three base-26 letters, most significant first, so labels sort as their
            // keys do: 7919 gives 11, 18, 15, hence "memo lsp.txt". Keys stay below 26 * 26 * 26,
            // so no two labels are equal.
            std::u16string name = u"memo " + std::u16string(1, u'a' + key / 676 % 26) +
                                  std::u16string(1, u'a' + key / 26 % 26) +
                                  std::u16string(1, u'a' + key % 26) + u".txt";
            LVITEMW item{};
            // The item index stays 0, since the list's ascending sort style decides the place.
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.pszText = name.data();
            item.lParam = i;
            SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        UpdateWindow(list);
        // The list is emptied off the clock, so every iteration fills it from nothing.
        state.PauseTiming();
        SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
        platform::runUntilIdle();
        state.ResumeTiming();
    }
    state.counters["items"] = kItems;
}

void BM_FillSortedListInOrderAndPaint(benchmark::State& state) {
    fillList(state, true);
}
BENCHMARK(BM_FillSortedListInOrderAndPaint)->Unit(benchmark::kMillisecond);

void BM_FillSortedListInNoOrderAndPaint(benchmark::State& state) {
    fillList(state, false);
}
BENCHMARK(BM_FillSortedListInNoOrderAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
