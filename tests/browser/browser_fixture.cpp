/*
 * Builds a temporary memo folder, runs the browser over it through the harness, and turns the
 * controls and nodes into plain text or pointers that a test can check. Files are written on the
 * host below root, which sessionOptions also gives to the platform as its device root, so a test
 * writes its memos first and then calls start. The tree and the list are read by window messages,
 * as the controls hold them, while nodeNamed walks the store's own nodes. Requests to open a memo
 * end in a list shared by the whole process, which SetUp empties.
 */
#include "tests/browser/browser_fixture.h"

#include <filesystem>
#include <fstream>

#include "frame/messages.h"
#include "tests/support/script_driver.h"
#include "wiki/text_style.h"

namespace browser_testing {

namespace {
// Records the node and opens nothing. The pointer is borrowed from wParam, so it is of use only
// while the store still has that node.
LRESULT CALLBACK mainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_OPENMEMO) {
        openedMemos().push_back(reinterpret_cast<MemoNode*>(wParam));
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Siblings are taken by the loop and children by recursion one level deeper, so a parent's line
// comes before those of its children. A null item, as for an empty tree or a leaf's child, adds
// nothing.
void appendItems(HWND tree, HTREEITEM item, int depth, std::string& out) {
    for (; item; item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT,
                                                                 reinterpret_cast<LPARAM>(item)))) {
        WCHAR text[260] = {};
        TVITEMW tvi{};
        tvi.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_STATE;
        tvi.hItem = item;
        tvi.pszText = text;
        tvi.cchTextMax = 260;
        tvi.stateMask = TVIS_SELECTED;
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tvi));
        std::u16string label(text);
        // Each UTF-16 unit is narrowed to one char, so only ASCII labels come out readable;
        // labelOf keeps the full text. At depth 2 a selected b.txt gives four spaces, the label
        // and " *".
        out += std::string(2 * depth, ' ') + std::string(label.begin(), label.end()) +
               ((tvi.state & TVIS_SELECTED) ? " *" : "") + "\n";
        auto child = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
        appendItems(tree, child, depth + 1, out);
    }
}

std::string ascii(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}
}  // namespace

// Handed out by reference, so that mainProc appends to the same list that SetUp clears.
std::vector<MemoNode*>& openedMemos() {
    static std::vector<MemoNode*> nodes;
    return nodes;
}

platform::SessionOptions BrowserTest::sessionOptions() const {
    platform::SessionOptions o = PlatformTest::sessionOptions();
    o.deviceRoot = root;
    return o;
}

BrowserTest::BrowserTest() : harness(mainProc) {}

void BrowserTest::SetUp() {
    PlatformTest::SetUp();
    openedMemos().clear();
    // The empty name makes the memo root itself, so a test that writes no memo still has a folder
    // to scan.
    makeFolder("");
}

void BrowserTest::TearDown() {
    // The styles go while the platform session is still up, and the files go last, after the
    // session that used them.
    harness.styles.destroy();
    PlatformTest::TearDown();
    std::filesystem::remove_all(root);
}

std::string BrowserTest::hostOf(const std::string& relative) const {
    return root + "/My Documents/" + relative;
}

void BrowserTest::writeMemo(const std::string& relative, const std::string& text) const {
    std::filesystem::path path = hostOf(relative);
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line ends, NULs and encoded bytes as given, and an existing file is
    // replaced. The temporary stream closes at the end of the statement, so the file is complete
    // on return.
    std::ofstream(path, std::ios::binary) << text;
}

void BrowserTest::makeFolder(const std::string& relative) const {
    std::filesystem::create_directories(hostOf(relative));
}

bool BrowserTest::existsOnDisk(const std::string& relative) const {
    return std::filesystem::exists(hostOf(relative));
}

void BrowserTest::start(std::u16string_view layout) {
    harness.start(layout);
}

std::string BrowserTest::treeText() const {
    HWND tree = browser.folderBrowser().window();
    std::string out;
    appendItems(tree, browser.folderBrowser().rootItem(), 0, out);
    return out;
}

std::string BrowserTest::listText() const {
    HWND list = browser.fileBrowser().window();
    std::string out;
    auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        WCHAR text[260] = {};
        LVITEMW item{};
        item.pszText = text;
        item.cchTextMax = 260;
        SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
        bool selected = SendMessageW(list, LVM_GETITEMSTATE, i, LVIS_SELECTED) & LVIS_SELECTED;
        out += ascii(text) + (selected ? " *" : "") + "\n";
    }
    return out;
}

std::u16string BrowserTest::labelOf(HTREEITEM item) const {
    WCHAR text[260] = {};
    TVITEMW tvi{};
    tvi.mask = TVIF_HANDLE | TVIF_TEXT;
    tvi.hItem = item;
    tvi.pszText = text;
    tvi.cchTextMax = 260;
    SendMessageW(browser.folderBrowser().window(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tvi));
    return text;
}

namespace {
// Depth first, in the order the tree shows: an item, then what is below it, then its next sibling.
// Where two folders hold the same label, the first in that order is returned.
HTREEITEM findItem(HWND tree, HTREEITEM item, std::u16string_view label,
                   const std::function<std::u16string(HTREEITEM)>& labelOf) {
    for (; item; item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT,
                                                                 reinterpret_cast<LPARAM>(item)))) {
        if (labelOf(item) == label) return item;
        auto child = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
        if (HTREEITEM found = findItem(tree, child, label, labelOf)) return found;
    }
    return nullptr;
}

// The same walk over the store's nodes. The result is a borrowed pointer, as the next and child
// links own the nodes.
MemoNode* findNode(MemoNode* node, std::u16string_view name) {
    for (; node; node = node->next.get()) {
        if (node->name == name) return node;
        if (MemoNode* found = findNode(node->child.get(), name)) return found;
    }
    return nullptr;
}
}  // namespace

HTREEITEM BrowserTest::itemNamed(std::u16string_view label) const {
    return findItem(browser.folderBrowser().window(), browser.folderBrowser().rootItem(), label,
                    [this](HTREEITEM item) { return labelOf(item); });
}

MemoNode* BrowserTest::nodeNamed(std::u16string_view name) const {
    return findNode(store.root, name);
}

std::u16string BrowserTest::previewText() const {
    // A document without text gives an empty string; a string must not be built from a null
    // pointer.
    return document.text ? std::u16string(document.text) : std::u16string();
}

std::string BrowserTest::runDuring(std::string_view script, const std::function<void()>& body) {
    return testing_support::runWithScript(script, body);
}

}  // namespace browser_testing
