#include "tests/support/editor_harness.h"

#include <filesystem>
#include <vector>

#include "frame/messages.h"
#include "frame/window_class.h"
#include "platform/base/text.h"
#include "platform/core/message_queue.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "tests/support/platform_test.h"
#include "tests/support/stand_in_window.h"
#include "wiki/text_style.h"

namespace testing_support {

namespace {
// A window procedure gets no harness pointer, so it reaches the editor and the record through
// these two. They hold one harness at a time: a second start() redirects them.
ModeEditor* hostedEditor = nullptr;
HostRecord* hostRecord = nullptr;

LRESULT CALLBACK hostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
            if (hostedEditor) hostedEditor->command(WM_COMMAND, wp, lp);
            return 0;
        case WM_SHOWBROWSER:
            ++hostRecord->showBrowser;
            if (hostedEditor) hostedEditor->show(FALSE);
            return 0;
        // Counted and swallowed: the default handling would destroy the window in the middle of a
        // test.
        case WM_CLOSE:
            ++hostRecord->closes;
            return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}
}  // namespace

std::string utf8(std::u16string_view text) {
    return platform::toUtf8(text);
}

void EditorHarness::start() {
    hostedEditor = &editor;
    hostRecord = &record;
    RegisterResourceTable(instance, &programResources());
    settings.loadDefaults(u"\\Brenquil.ini");
    device.makeHostFolder("My Documents");
    store.setOpenMemo(memo);
    store.init(settings, expander);
    memo.select(store.root);
    document.setSettings(&settings);
    document.setStyles(&styles);
    expander.init(settings, store);
    registerClass(instance, u"ModeEditor");
    registerClass(instance, u"MemoViewer");
    host = createStandInMainWindow(instance, u"EditorHost", hostProc, u"Brenquil");
    SHMENUBARINFO bar{};
    bar.cbSize = sizeof(bar);
    bar.hwndParent = host;
    bar.dwFlags = SHCMBF_HMENU;
    bar.nToolBarId = kEditorMenu;
    bar.hInstRes = instance;
    SHCreateMenuBar(&bar);
    // The device context is needed only while the styles are made, so it is released at once.
    HDC hdc = GetDC(host);
    styles.create(settings, hdc);
    ReleaseDC(host, hdc);
    editor.create(instance, host);
    editor.setExpander(expander);
    editor.attach(settings, store, document, memo);
    editor.show(TRUE);
    platform::runUntilIdle();
}

void EditorHarness::stop() {
    // From here on hostProc drops commands and no longer touches the editor.
    hostedEditor = nullptr;
    styles.destroy();
}

namespace {
// Searches depth first: a node is compared, then everything below it, then its next sibling.
MemoNode* nodeWithPath(MemoNode* folder, std::u16string_view path) {
    for (MemoNode* n = folder->child.get(); n; n = n->next.get()) {
        if (n->path() == path) return n;
        if (MemoNode* found = nodeWithPath(n, path)) return found;
    }
    return nullptr;
}
}  // namespace

MemoNode* EditorHarness::addMemo(std::string_view name, std::string_view bytes) {
    std::filesystem::path host = device.hostOf("My Documents/" + std::string(name));
    std::filesystem::create_directories(host.parent_path());
    device.writeHostFile("My Documents/" + std::string(name), bytes);
    store.build();
    // Test names use "/", tree paths "\": "Diary/a.txt" is looked up as "\My
    // Documents\Diary\a.txt". A name that the tree does not take in gives null.
    std::u16string path = u"\\My Documents\\" + platform::fromUtf8(name);
    for (char16_t& c : path)
        if (c == u'/') c = u'\\';
    return nodeWithPath(store.root, path);
}

bool EditorHarness::open(MemoNode* node) {
    // A null node is allowed, so the result of addMemo() can be passed straight in.
    if (!node || MemoStore::checkMemo(node->path().c_str()) != 0) return false;
    std::vector<WCHAR> buffer(kMemoCapacity, 0);
    if (MemoStore::readMemo(node->path().c_str(), buffer.data()) != 0) return false;
    document.setPath(node->path().c_str());
    memo.select(node);
    document.setText(buffer.data());
    // The document has its path, text and parse result before the editor is told to open the memo.
    document.parse();
    editor.openMemo();
    editor.show(TRUE);
    SetWindowTextW(host, (u"Brenquil-" + std::u16string(node->name)).c_str());
    platform::runUntilIdle();
    return true;
}

std::string EditorHarness::fileText(std::string_view name) const {
    return readFile(device.hostOf("My Documents/" + std::string(name)));
}

std::u16string EditorHarness::editText() const {
    std::vector<WCHAR> buffer(kMemoTextLimit + 2, 0);
    GetWindowTextW(editor.editControl(), buffer.data(), static_cast<int>(buffer.size()));
    // The buffer starts zeroed, and the string made from it ends at the first zero.
    return buffer.data();
}

std::string EditorHarness::title() const {
    WCHAR buffer[100] = {};
    GetWindowTextW(host, buffer, 100);
    return utf8(buffer);
}

std::pair<int, int> EditorHarness::sel() const {
    DWORD s = 0, e = 0;
    // The positions come back through the pointers because the message's return value has only 16
    // bits for each.
    SendMessageW(editor.editControl(), EM_GETSEL, reinterpret_cast<WPARAM>(&s),
                 reinterpret_cast<LPARAM>(&e));
    return {static_cast<int>(s), static_cast<int>(e)};
}

void EditorHarness::select(int start, int end) {
    SendMessageW(editor.editControl(), EM_SETSEL, start, end);
}

std::string EditorHarness::at(const char* action, int x, int y) const {
    POINT p{x, y};
    // Script lines take screen coordinates, so the point is converted from the edit control's own.
    ClientToScreen(editor.editControl(), &p);
    return std::string(action) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

}  // namespace testing_support
