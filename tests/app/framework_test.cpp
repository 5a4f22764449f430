// The window-object framework: binding objects to windows and the routing of the mode windows.
#include <vector>

#include "browser/browser_ids.h"
#include "browser/browser_procedure.h"
#include "editor/editor_procedure.h"
#include "frame/control_ids.h"
#include "frame/mode.h"
#include "frame/pane.h"
#include "frame/window_class.h"
#include "tests/support/platform_test.h"

namespace {

// Checks how the mode window procedures hand window messages to the C++ object bound to a window.
// Recording objects take the place of real modes: each override notes its operation, the message
// and wParam in a list, and the tests send messages to the mode window and compare the list with
// what they expect. The fixture registers the window classes and makes the main window first,
// because modes and panes are created under it. The remaining tests cover a pane's stored bounds
// against its real position, the focus, and objects that have no window.
struct Call {
    const char* operation;
    UINT msg;
    WPARAM wParam;
    bool operator==(const Call&) const = default;
};

class RecordingMode : public EditingMode {
  public:
    explicit RecordingMode(WNDPROC procedure, LPCWSTR className, int id)
        : procedure_(procedure), className_(className), id_(id) {}
    void create(HINSTANCE instance, HWND parent) override {
        createModeWindow(instance, parent, className_, id_, procedure_);
    }
    int paint(HDC, UINT msg, WPARAM wParam, LPARAM) override {
        return record("paint", msg, wParam);
    }
    int layout(UINT msg, WPARAM wParam, LPARAM) override { return record("layout", msg, wParam); }
    int command(UINT msg, WPARAM wParam, LPARAM) override { return record("command", msg, wParam); }
    int notify(UINT msg, WPARAM wParam, LPARAM) override { return record("notify", msg, wParam); }
    int editNotify(UINT msg, WPARAM wParam, LPARAM) override {
        return record("editNotify", msg, wParam);
    }
    std::vector<Call> calls;

  private:
    int record(const char* operation, UINT msg, WPARAM wParam) {
        calls.push_back({operation, msg, wParam});
        // The route tables expect a result of 0 in every row, so a window procedure that returned
        // the object's own answer would show up as 7.
        return 7;
    }
    WNDPROC procedure_;
    LPCWSTR className_;
    int id_;
};

class PlainPane : public Pane {
  public:
    void create(HINSTANCE instance, HWND mainWindow, HWND modeWindow, int left, int top, int right,
                int bottom) override {
        createPaneWindow(instance, mainWindow, modeWindow, left, top, right, bottom, 0,
                         u"MemoViewer", WS_CHILD | WS_VISIBLE, kMemoViewerId, nullptr);
    }
    int paint(HDC, UINT, WPARAM, LPARAM) override { return 0; }
    int notify(UINT, WPARAM, LPARAM) override { return 0; }
};

class FrameworkTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on all
        // four classes and on the main window.
        ASSERT_NE(registerClass(instance, u"Main"), 0);
        ASSERT_NE(registerClass(instance, u"ModeBrowser"), 0);
        ASSERT_NE(registerClass(instance, u"ModeEditor"), 0);
        ASSERT_NE(registerClass(instance, u"MemoViewer"), 0);
        // The window has to be visible: IsWindowVisible is true for a child only while its
        // ancestors are visible too, and the show(1) check depends on that.
        main = CreateWindowExW(0, u"Main", u"Brenquil", WS_VISIBLE, 0, 26, 240, 268, nullptr,
                               nullptr, instance, nullptr);
        ASSERT_NE(main, nullptr);
    }
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(1);
    HWND main = nullptr;
};

TEST_F(FrameworkTest, RegisterClassFailsForAClassThatExists) {
    // SetUp has registered this class already, so the second attempt has to answer 0.
    EXPECT_EQ(registerClass(instance, u"ModeBrowser"), 0);
    WNDCLASSW wc{};
    ASSERT_TRUE(GetClassInfoW(instance, u"MemoViewer", &wc));
    // The class itself carries the default procedure. A mode's own procedure, such as
    // browserModeProc, is handed over per window through createModeWindow.
    EXPECT_EQ(wc.lpfnWndProc, DefWindowProcW);
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
}

TEST_F(FrameworkTest, ModeWindowCoversTheParentAndHoldsItsObject) {
    RecordingMode mode(browserModeProc, u"ModeBrowser", kModeBrowserId);
    mode.create(instance, main);
    HWND window = mode.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetParent(window), main);
    EXPECT_EQ(GetWindowLongW(window, GWL_ID), kModeBrowserId);
    // The window keeps a pointer to its object in GWL_USERDATA, which leads from a bare HWND back
    // to the mode.
    EXPECT_EQ(GetWindowLongW(window, GWL_USERDATA), reinterpret_cast<LONG_PTR>(&mode));
    RECT r{};
    GetClientRect(window, &r);
    EXPECT_EQ(r.right, 240);
    EXPECT_EQ(r.bottom, 268);
    // What the window got while it was made went to the class procedure, not to the object.
    EXPECT_TRUE(mode.calls.empty());
    mode.show(0);
    EXPECT_FALSE(IsWindowVisible(window));
    mode.show(1);
    EXPECT_TRUE(IsWindowVisible(window));
}

// One message to send and the calls it must cause. An empty expected list means that the message
// must not reach the object at all.
struct RouteCase {
    UINT msg;
    WPARAM wParam;
    std::vector<Call> expected;
    LRESULT result;
};

TEST_F(FrameworkTest, BrowserModeRoutesByMessageAndControl) {
    // For WM_COMMAND the control id is in the low word and the notification code in the high word.
    // The kFileListId row with code 1 shows that routing looks at the id alone, while the object
    // still gets the whole wParam. Ids that are not the browser's, such as kEditControlId, must
    // reach nothing.
    const RouteCase cases[] = {
        {WM_SIZE, 0, {{"layout", WM_SIZE, 0}}, 0},
        {WM_NOTIFY, kFolderTreeId, {{"notify", WM_NOTIFY, kFolderTreeId}}, 0},
        {WM_COMMAND, kFolderTreeId, {{"command", WM_COMMAND, kFolderTreeId}}, 0},
        {WM_COMMAND,
         MAKEWPARAM(kFileListId, 1),
         {{"command", WM_COMMAND, MAKEWPARAM(kFileListId, 1)}},
         0},
        {WM_COMMAND, kMemoViewerId, {{"command", WM_COMMAND, kMemoViewerId}}, 0},
        {WM_COMMAND, kEditControlId, {}, 0},
        {WM_COMMAND, 40002, {}, 0},
        {WM_USER + 9, 0, {}, 0},
    };
    RecordingMode mode(browserModeProc, u"ModeBrowser", kModeBrowserId);
    mode.create(instance, main);
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.msg << " " << c.wParam);
        // Creation or the row before may have left calls behind, and the comparison below takes in
        // the whole list, so extra or repeated calls fail as well.
        mode.calls.clear();
        EXPECT_EQ(SendMessageW(mode.window(), c.msg, c.wParam, 0), c.result);
        EXPECT_EQ(mode.calls, c.expected);
    }
}

TEST_F(FrameworkTest, EditorModeRoutesOnlyEditNotifications) {
    // The counterpart of the browser table: here kEditControlId gets through, as editNotify rather
    // than command, and kMemoViewerId, which the browser routes to command, is dropped.
    const RouteCase cases[] = {
        {WM_SIZE, 0, {{"layout", WM_SIZE, 0}}, 0},
        {WM_COMMAND,
         MAKEWPARAM(kEditControlId, 0x300),
         {{"editNotify", WM_COMMAND, MAKEWPARAM(kEditControlId, 0x300)}},
         0},
        {WM_COMMAND, kMemoViewerId, {}, 0},
        {WM_NOTIFY, kMemoViewerId, {}, 0},
    };
    RecordingMode mode(editorModeProc, u"ModeEditor", kModeEditorId);
    mode.create(instance, main);
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.msg << " " << c.wParam);
        mode.calls.clear();
        EXPECT_EQ(SendMessageW(mode.window(), c.msg, c.wParam, 0), c.result);
        EXPECT_EQ(mode.calls, c.expected);
    }
}

TEST_F(FrameworkTest, ModeWindowsPaintThroughTheObject) {
    RecordingMode mode(browserModeProc, u"ModeBrowser", kModeBrowserId);
    mode.create(instance, main);
    mode.calls.clear();
    InvalidateRect(mode.window(), nullptr, TRUE);
    // InvalidateRect only marks the area as needing paint; WM_PAINT arrives once the messages are
    // pumped.
    pump();
    ASSERT_FALSE(mode.calls.empty());
    EXPECT_EQ(mode.calls[0], (Call{"paint", WM_PAINT, 0}));
}

TEST_F(FrameworkTest, PaneBoundsAndMoves) {
    RecordingMode mode(browserModeProc, u"ModeBrowser", kModeBrowserId);
    mode.create(instance, main);
    PlainPane pane;
    pane.create(instance, main, mode.window(), 0, 0, 50, 50);
    ASSERT_NE(pane.window(), nullptr);
    EXPECT_EQ(GetWindowLongW(pane.window(), GWL_USERDATA), reinterpret_cast<LONG_PTR>(&pane));
    // The last two arguments are a width and a height, while bounds() gives edges: left 10 plus
    // 100 makes right 110, and top 20 plus 50 makes bottom 70.
    pane.moveToSize(10, 20, 100, 50);
    RECT b = pane.bounds();
    EXPECT_EQ((std::vector<LONG>{b.left, b.top, b.right, b.bottom}),
              (std::vector<LONG>{10, 20, 110, 70}));
    RECT r{};
    GetWindowRect(pane.window(), &r);
    POINT origin{0, 0};
    // GetWindowRect answers in screen coordinates, so the mode window's client origin is
    // subtracted to get the pane's place within its parent.
    ClientToScreen(mode.window(), &origin);
    EXPECT_EQ(r.left - origin.x, 10);
    EXPECT_EQ(r.top - origin.y, 20);
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.bottom - r.top, 50);
    // setBounds changes only the stored rectangle. The window stays where moveToSize put it, as
    // the second GetWindowRect shows.
    pane.setBounds(1, 2, 3, 4);
    b = pane.bounds();
    EXPECT_EQ((std::vector<LONG>{b.left, b.top, b.right, b.bottom}),
              (std::vector<LONG>{1, 2, 3, 4}));
    RECT after{};
    GetWindowRect(pane.window(), &after);
    EXPECT_EQ(after.left, r.left);
    EXPECT_EQ(after.bottom, r.bottom);
}

TEST_F(FrameworkTest, PaneFocus) {
    RecordingMode mode(browserModeProc, u"ModeBrowser", kModeBrowserId);
    mode.create(instance, main);
    PlainPane first, second;
    first.create(instance, main, mode.window(), 0, 0, 50, 50);
    second.create(instance, main, mode.window(), 50, 0, 100, 50);
    first.focus();
    EXPECT_TRUE(first.hasFocus());
    EXPECT_FALSE(second.hasFocus());
    second.focus();
    EXPECT_FALSE(first.hasFocus());
    EXPECT_TRUE(second.hasFocus());
}

TEST_F(FrameworkTest, AnObjectWithoutAWindowActsOnNone) {
    PlainPane pane;
    pane.moveTo(1, 2, 3, 4);
    pane.focus();
    EXPECT_EQ(pane.window(), nullptr);
    // Without a window the pane's handle is null, so hasFocus() compares null with GetFocus() and
    // is true just when no window has the focus.
    EXPECT_EQ(pane.hasFocus(), GetFocus() == nullptr);
    // No class of this name is registered, so creation fails and window() stays null; show() must
    // still cope with that.
    RecordingMode mode(browserModeProc, u"NoSuchClass", kModeBrowserId);
    mode.create(instance, main);
    EXPECT_EQ(mode.window(), nullptr);
    mode.show(1);
}

}  // namespace
