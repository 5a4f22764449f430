// Tap-and-hold on the edit control, through the real gesture procedure and popup menu.
#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"

namespace {

using editor_testing::EditorTest;
using editor_testing::utf8;

// Looks for the popup's window class in a dump, so the script must dump while the menu is still
// open.
bool popupShown(const std::string& dump) {
    return dump.find("\"class\":\"MenuPopup\"") != std::string::npos;
}

// The popup's left edge in screen pixels, from its dump line.
int popupLeft(const std::string& dump) {
    // Searching for the rectangle from the popup's class name onwards skips those of windows
    // listed earlier. The 8 is the length of the searched "rect":[ text, and stoi stops at the
    // comma after the left edge. The popup must be in the dump, so callers check popupShown first.
    std::size_t at = dump.find("\"class\":\"MenuPopup\"");
    std::size_t rect = dump.find("\"rect\":[", at);
    return std::stoi(dump.substr(rect + 8));
}

class GestureTest : public EditorTest {
  protected:
    // A memo with text opens in the rendered view; the soft key switches to the edit control,
    // which the gestures need on screen.
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(open(addMemo("a.txt", "one two three")));
        run("softkey 1\n");
    }
};

TEST_F(GestureTest, HoldingStillOpensTheEditMenuAtTheTap) {
    // A modal popup lasts only as long as the script that opened it.
    std::string early = run(at("down", 40, 5) + "wait 960\ndump\n");
    // Nothing yet after 960 ms, while the next script finds the menu after 1000, so the hold time
    // lies between the two.
    EXPECT_FALSE(popupShown(early));
    int caret = sel().first;
    EXPECT_GT(caret, 0);  // the caret went to the tap at once
    std::string out =
        run(at("down", 40, 5) + "wait 1000\ndump\nclip XY\nmenu Paste\n" + at("up", 40, 5));
    ASSERT_TRUE(popupShown(out));
    // The tap is given in the edit control's coordinates and the dump in screen pixels, so the
    // point is converted before comparing.
    POINT tap{40, 5};
    ClientToScreen(editor.editControl(), &tap);
    EXPECT_EQ(popupLeft(out), tap.x);
    // The pasted text stands where the first tap had put the caret, so opening the menu did not
    // move it.
    EXPECT_EQ(utf8(editText()).substr(static_cast<std::size_t>(caret), 2), "XY");
    EXPECT_TRUE(editor.modified());
}

TEST_F(GestureTest, ReleasingAt999MsOpensNothing) {
    // The further 500 ms after the release would show a popup that came late from a timer still
    // running.
    std::string out = run(at("down", 40, 5) + "wait 990\n" + at("up", 40, 5) + "wait 500\ndump\n");
    EXPECT_FALSE(popupShown(out));
}

TEST_F(GestureTest, AFivePixelMoveCancelsTheHold) {
    struct Case {
        int dx, dy;
        bool popup;
    };
    // Each axis is measured by itself: 4, 4 is more than five pixels away in a straight line, yet
    // still counts as holding still. Five pixels along one axis end the hold, in either direction.
    const Case cases[] = {{4, 4, true}, {5, 0, false}, {0, 5, false}, {-5, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        std::string out =
            run(at("down", 40, 10) + at("move", 40 + c.dx, 10 + c.dy) + "wait 3000\ndump\n");
        EXPECT_EQ(popupShown(out), c.popup);
        // The release ends the gesture, so that the next case starts with a fresh press.
        run(std::string(c.popup ? "key Escape\n" : "") + at("up", 40 + c.dx, 10 + c.dy));
    }
}

TEST_F(GestureTest, AHoldOnASelectionKeepsItForCopy) {
    select(4, 7);
    POINT p{};
    // The answer packs x into the low word and y into the high word, both signed. Character 5 is
    // the "w" of "two", inside the selection 4 to 7, and the three extra pixels move the press
    // down from the top edge of the line.
    LRESULT pos = SendMessageW(editor.editControl(), EM_POSFROMCHAR, 5, 0);
    p.x = static_cast<short>(LOWORD(pos));
    p.y = static_cast<short>(HIWORD(pos)) + 3;
    std::string out = run(at("down", p.x, p.y) + "wait 1000\ndump\nmenu Copy\nclip?\n");
    ASSERT_TRUE(popupShown(out));
    EXPECT_NE(out.find("\n\"two\"\n"), std::string::npos);
    EXPECT_EQ(sel(), std::make_pair(4, 7));
}

TEST_F(GestureTest, AQuickTapOnASelectionClearsIt) {
    select(4, 7);
    run(at("down", 2, 5) + at("up", 2, 5));
    EXPECT_EQ(sel().first, sel().second);
    select(4, 7);
    // Here the release is 18 pixels from the press, so it is no tap and the selection stays. The
    // wait keeps this press from pairing with the tap before it as a double tap.
    run("wait 1000\n" + at("down", 2, 5) + at("up", 20, 5));
    EXPECT_EQ(sel(), std::make_pair(4, 7));
}

// The second press of a double tap selects the word; its release must not press again.
TEST_F(GestureTest, ADoubleTapSelectsTheWord) {
    LRESULT pos = SendMessageW(editor.editControl(), EM_POSFROMCHAR, 5, 0);
    int x = static_cast<short>(LOWORD(pos));
    int y = static_cast<short>(HIWORD(pos)) + 3;
    run(at("dtap", x, y));
    // The word alone, without the blank after it: "two" is 4 to 7.
    EXPECT_EQ(sel(), std::make_pair(4, 7));
}

// A hold cannot outlive the edit control's place on screen: no popup may act on text unseen.
TEST_F(GestureTest, HidingTheEditControlEndsTheHold) {
    for (const char* hide : {"softkey 1\n", "menu Menu>File>Close\n"}) {
        SCOPED_TRACE(hide);
        // An empty memo opens straight in the edit control, so no soft key is needed first.
        ASSERT_TRUE(open(addMemo("a.txt", "")));
        ASSERT_TRUE(IsWindowVisible(editor.editControl()));
        // The control is hidden while the press is still down, and the wait runs well past the
        // hold time.
        std::string out = run(at("down", 40, 5) + hide + "wait 1500\ndump\n");
        EXPECT_FALSE(popupShown(out));
        run(std::string(popupShown(out) ? "key Escape\n" : "") + at("up", 40, 5));
    }
}

TEST_F(GestureTest, DeleteFromTheMenuRemovesTheHeldSelection) {
    // 4 to 8 takes in the blank after "two", so one space remains between the other words. The
    // press at 2, 5 is on "one", outside the selection, and a hold must keep the selection there
    // too.
    select(4, 8);
    run(at("down", 2, 5) + "wait 1000\nmenu Delete\n" + at("up", 9, 5));
    EXPECT_EQ(utf8(editText()), "one three");
    EXPECT_TRUE(editor.modified());
}

TEST_F(GestureTest, AContextMenuFromElsewhereOpensAtItsPoint) {
    // Posted without any press, so the menu must take its place from the message, whose point is
    // in the edit control's coordinates.
    PostMessageW(editor.editControl(), WM_CONTEXTMENU, 0, MAKELPARAM(60, 7));
    std::string out = run("dump\nkey Escape\n");
    ASSERT_TRUE(popupShown(out));
    POINT p{60, 7};
    ClientToScreen(editor.editControl(), &p);
    EXPECT_EQ(popupLeft(out), p.x);
}

}  // namespace
