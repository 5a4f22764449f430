// Desktop events as the device sees them, without a display: events are made by hand and the
// messages that reach a window are compared.
#include <SDL_events.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/backend/sdl_backend.h"
#include "platform/core/input.h"
#include "platform/core/message_queue.h"
#include "platform/core/screen.h"
#include "tests/backend/recording_window.h"
#include "tests/support/platform_test.h"

using platform::SdlEventTranslator;

namespace {
using backend_tests::chr;
using backend_tests::key;
using backend_tests::Seen;

// The recorder's own list, bound by reference, so clearing it here also empties what the window
// writes into. SetUp clears it before each fixture test, and tests that loop over cases clear it
// again for each case.
std::vector<Seen>& seen = backend_tests::seenMessages();

// Only the key symbol and the modifiers are filled in. The scan code stays 0, which is
// SDL_SCANCODE_UNKNOWN, so the device key has to be found from the symbol alone.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

// One helper for both text events: SDL_TEXTINPUT is a commit, any other type is taken as a
// preedit. The event starts zeroed and at most SDL_TEXTINPUTEVENT_TEXT_SIZE - 1 bytes are copied,
// so the text stays terminated; a longer one would be cut, perhaps inside a UTF-8 sequence.
SDL_Event textEvent(Uint32 type, const char* utf8) {
    SDL_Event e{};
    e.type = type;
    char* text = type == SDL_TEXTINPUT ? e.text.text : e.edit.text;
    strncpy(text, utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    return e;
}

// The point is in pixels of the desktop window, before the zoom is divided out and before the work
// area's offset is taken off.
SDL_Event buttonEvent(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motionEvent(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// For SDL_WINDOWEVENT_SIZE_CHANGED the two numbers are the new width and height in desktop pixels;
// the focus and close events leave them 0.
SDL_Event windowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// The message carries the last unit of the preedit in wParam, and GCS_COMPSTR says that the
// composition string changed. The committed character is expected as a character message of its
// own, not as a result string.
Seen composition(char16_t last) {
    return Seen{WM_IME_COMPOSITION, last, GCS_COMPSTR};
}
// x and y are points in the recording window, so a test has to work them out from the desktop
// point: half of it at zoom 2, then 26 less for y.
Seen stylus(UINT message, WPARAM keys, int x, int y) {
    return Seen{message, keys, MAKELPARAM(x, y)};
}
const Seen startComposition{WM_IME_STARTCOMPOSITION, 0, 0};
const Seen endComposition{WM_IME_ENDCOMPOSITION, 0, 0};

class SdlEventsTest : public testing_support::PlatformTest {
  protected:
    // The order matters: the window needs the running session, the focus decides where key
    // messages go, and the pump runs whatever creation and focusing have queued. Only then is the
    // list cleared, so a test sees nothing but its own events.
    void SetUp() override {
        PlatformTest::SetUp();
        window_ = backend_tests::createRecordingWindow(u"Recorder");
        ASSERT_TRUE(window_);
        SetFocus(window_);
        pump();
        seen.clear();
    }

    // All events are translated before the queue runs once. A test that needs the window to react
    // between two events must therefore call feed twice, or pump between them.
    void feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) translator_.handle(e);
        pump();
    }

    // Zoom 2: two desktop pixels make one device pixel in each direction, which the expected
    // points and sizes below rely on.
    SdlEventTranslator translator_{2};
    HWND window_ = nullptr;
};

// The key-down event adds no character of its own; the one u'a' comes from the text event. If both
// typed, the list would hold it twice.
TEST_F(SdlEventsTest, APrintableKeyTypesItsCharacterOnceFromTextInput) {
    feed({keyEvent(SDL_KEYDOWN, SDLK_a), textEvent(SDL_TEXTINPUT, "a"),
          keyEvent(SDL_KEYUP, SDLK_a)});
    EXPECT_EQ(seen, (std::vector<Seen>{key(WM_KEYDOWN, 'A'), chr(u'a'), key(WM_KEYUP, 'A')}));
}

// The key stays '1' whatever Shift does, while the character is the text the desktop made of it,
// so keyboard layouts are left to the desktop.
TEST_F(SdlEventsTest, ShiftedKeyTypesTheShiftedCharacter) {
    feed({keyEvent(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT),
          keyEvent(SDL_KEYDOWN, SDLK_1, KMOD_LSHIFT), textEvent(SDL_TEXTINPUT, "!"),
          keyEvent(SDL_KEYUP, SDLK_1, KMOD_LSHIFT), keyEvent(SDL_KEYUP, SDLK_LSHIFT)});
    EXPECT_EQ(seen, (std::vector<Seen>{key(WM_KEYDOWN, VK_SHIFT), key(WM_KEYDOWN, '1'), chr(u'!'),
                                       key(WM_KEYUP, '1'), key(WM_KEYUP, VK_SHIFT)}));
}

// No text event is fed here, so the character has to come from the key itself, between its down
// and its up.
TEST_F(SdlEventsTest, EditingKeysTypeTheirOwnCharacters) {
    struct Case {
        SDL_Keycode key;
        UINT vk;
        char16_t ch;
    };
    const Case cases[] = {{SDLK_RETURN, VK_RETURN, u'\r'},
                          {SDLK_TAB, VK_TAB, u'\t'},
                          {SDLK_BACKSPACE, VK_BACK, 0x08},
                          {SDLK_ESCAPE, VK_ESCAPE, 0x1B}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        // Without this each case would also be compared with the messages of the cases before it.
        seen.clear();
        feed({keyEvent(SDL_KEYDOWN, c.key), keyEvent(SDL_KEYUP, c.key)});
        EXPECT_EQ(seen, (std::vector<Seen>{key(WM_KEYDOWN, c.vk), chr(c.ch), key(WM_KEYUP, c.vk)}));
    }
}

// Delete counts among these: unlike Back it has a virtual key but no character.
TEST_F(SdlEventsTest, MovingKeysTypeNothing) {
    feed({keyEvent(SDL_KEYDOWN, SDLK_LEFT), keyEvent(SDL_KEYUP, SDLK_LEFT),
          keyEvent(SDL_KEYDOWN, SDLK_DELETE), keyEvent(SDL_KEYUP, SDLK_DELETE)});
    EXPECT_EQ(seen, (std::vector<Seen>{key(WM_KEYDOWN, VK_LEFT), key(WM_KEYUP, VK_LEFT),
                                       key(WM_KEYDOWN, VK_DELETE), key(WM_KEYUP, VK_DELETE)}));
}

// No text event is fed for the letter, so its character is derived from the key: 'C' is 0x43, and
// its low five bits are 0x03. Ctrl is let go last, so the letter's key-up still comes under Ctrl.
TEST_F(SdlEventsTest, CtrlLetterIsTheLettersKeyAndItsControlCharacter) {
    feed({keyEvent(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL), keyEvent(SDL_KEYDOWN, SDLK_c, KMOD_LCTRL),
          keyEvent(SDL_KEYUP, SDLK_c, KMOD_LCTRL), keyEvent(SDL_KEYUP, SDLK_LCTRL)});
    EXPECT_EQ(seen, (std::vector<Seen>{key(WM_KEYDOWN, VK_CONTROL), key(WM_KEYDOWN, 'C'), chr(0x03),
                                       key(WM_KEYUP, 'C'), key(WM_KEYUP, VK_CONTROL)}));
}

// The loop is written out instead of using feed, because the accelerator table must see each
// message before it is translated and dispatched. Ctrl has to go through the translator first:
// FCONTROL matches 'Q' only while Ctrl counts as held.
TEST_F(SdlEventsTest, CtrlLetterReachesAnAccelerator) {
    ACCEL accel{FCONTROL | FVIRTKEY, 'Q', 4001};
    HACCEL table = CreateAcceleratorTableW(&accel, 1);
    ASSERT_TRUE(table);
    translator_.handle(keyEvent(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL));
    translator_.handle(keyEvent(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL));
    bool translated = false;
    MSG msg;
    while (platform::takeMessage(msg) && msg.message != WM_QUIT) {
        if (TranslateAcceleratorW(window_, table, &msg)) {
            translated = true;
            // A message the table took must not be dispatched as well, or the shortcut would also
            // reach the window as a key.
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DestroyAcceleratorTable(table);
    EXPECT_TRUE(translated);
}

// The first text is U+1F600: less 0x10000 it is 0xF600, whose upper ten bits 0x3D give 0xD83D and
// whose lower ten bits 0x200 give 0xDE00. The second is U+D55C, three bytes of UTF-8 but a single
// unit.
TEST_F(SdlEventsTest, TextInputBeyondTheBasicPlaneIsTwoUnits) {
    feed({textEvent(SDL_TEXTINPUT, "\xF0\x9F\x98\x80"), textEvent(SDL_TEXTINPUT, "\xED\x95\x9C")});
    EXPECT_EQ(seen, (std::vector<Seen>{chr(0xD83D), chr(0xDE00), chr(u'한')}));
}

// Three preedits make one composition: it starts once, then each preedit replaces the text. The
// text is checked in mid-syllable and again after the empty preedit, when nothing may be left of
// it.
TEST_F(SdlEventsTest, HangulPreeditIsACompositionAndTheCommitItsCharacter) {
    feed({textEvent(SDL_TEXTEDITING, "ㅎ"), textEvent(SDL_TEXTEDITING, "하")});
    EXPECT_EQ(platform::compositionText(), u"하");
    feed({textEvent(SDL_TEXTEDITING, "한"), textEvent(SDL_TEXTINPUT, "한"),
          textEvent(SDL_TEXTEDITING, "")});
    EXPECT_EQ(seen, (std::vector<Seen>{startComposition, composition(u'ㅎ'), composition(u'하'),
                                       composition(u'한'), chr(u'한'), endComposition}));
    EXPECT_EQ(platform::compositionText(), u"");
}

// No empty preedit comes between the two syllables, yet the first composition must be closed
// before the second opens, or the window would take ㄱ for a change to the syllable already typed.
TEST_F(SdlEventsTest, ACommitFollowedByANewPreeditStartsANewComposition) {
    feed({textEvent(SDL_TEXTEDITING, "한"), textEvent(SDL_TEXTINPUT, "한"),
          textEvent(SDL_TEXTEDITING, "ㄱ")});
    EXPECT_EQ(seen, (std::vector<Seen>{startComposition, composition(u'한'), chr(u'한'),
                                       endComposition, startComposition, composition(u'ㄱ')}));
    EXPECT_EQ(platform::compositionText(), u"ㄱ");
}

// An input method that answers each press as the test says.
class ScriptedInputMethod : public platform::DesktopKeyFilter {
  public:
    // The answer runs inside takesKey, so it may call back into the translator while a press is
    // still being handled, as the next test does.
    explicit ScriptedInputMethod(std::function<bool()> answer) : answer_(std::move(answer)) {}
    // The key itself is ignored. True means the input method has taken the press, false leaves it
    // to the device.
    bool takesKey(unsigned, unsigned, unsigned) override { return answer_(); }

  private:
    std::function<bool()> answer_;
};

// X keysyms and the Shift bit of the X state. Latin-1 keysyms equal their character codes, so 0x61
// is 'a'; Return lies outside that range.
constexpr unsigned kXSpace = 0x20, kXa = 0x61, kXReturn = 0xFF0D, kXShiftMask = 1;

// ibus-hangul takes Space in mid-syllable: it commits the syllable and hands Space back. Both
// reach the memo, in that order, and SDL's own event for the press types nothing more.
TEST_F(SdlEventsTest, AKeyTheInputMethodHandsBackFollowsItsCommit) {
    // Commit and forwarded key arrive while onDesktopKeyPress is still waiting for the answer, so
    // the translator must cope with being entered again.
    ScriptedInputMethod method([this] {
        translator_.onImeCommit("한");
        translator_.onForwardedKey(kXSpace, 0);
        return true;
    });
    translator_.useKeyFilter(&method);
    // The preedit opens the composition that the commit inside the answer will end.
    translator_.onImePreedit("한");
    translator_.onDesktopKeyPress(kXSpace, 65, 0);
    // SDL reports the same press afterwards. Its key-down must add nothing, since the forwarded
    // key has already given WM_KEYDOWN and the space; its key-up is still needed to end the press.
    feed({keyEvent(SDL_KEYDOWN, SDLK_SPACE), keyEvent(SDL_KEYUP, SDLK_SPACE)});
    EXPECT_EQ(seen,
              (std::vector<Seen>{startComposition, composition(u'한'), chr(u'한'), endComposition,
                                 key(WM_KEYDOWN, VK_SPACE), chr(u' '), key(WM_KEYUP, VK_SPACE)}));
}

// A keysym gives a device key, a text, or both. '1' gives both, the left arrow only its key, and
// '!' with Shift only its character, as no device key goes by that sign.
TEST_F(SdlEventsTest, HandedBackKeysAreTheirDeviceKeysAndTexts) {
    struct Case {
        unsigned keysym, state;
        std::vector<Seen> want;
    };
    const Case cases[] = {
        {kXReturn, 0, {key(WM_KEYDOWN, VK_RETURN), chr(u'\r')}},
        {0x31, 0, {key(WM_KEYDOWN, '1'), chr(u'1')}},
        {0x21, kXShiftMask, {chr(u'!')}},
        {0xFF51, 0, {key(WM_KEYDOWN, VK_LEFT)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keysym);
        seen.clear();
        translator_.onForwardedKey(c.keysym, c.state);
        pump();
        EXPECT_EQ(seen, c.want);
    }
}

// The press is reported before SDL's key-down, yet the character must follow WM_KEYDOWN. No text
// event is fed, so u'a' can only come from the keysym 0x61.
TEST_F(SdlEventsTest, AKeyTheInputMethodLeavesTypesItsTextAfterItsKey) {
    ScriptedInputMethod method([] { return false; });
    translator_.useKeyFilter(&method);
    translator_.onDesktopKeyPress(kXa, 38, 0);
    feed({keyEvent(SDL_KEYDOWN, SDLK_a), keyEvent(SDL_KEYUP, SDLK_a)});
    EXPECT_EQ(seen, (std::vector<Seen>{key(WM_KEYDOWN, 'A'), chr(u'a'), key(WM_KEYUP, 'A')}));
}

// The zoom keys belong to the desktop window: the device never sees them, a plain = or - it
// does.
TEST_F(SdlEventsTest, CtrlPlusMinusAndZeroStepTheZoomAndStayFromTheDevice) {
    std::vector<int> steps;
    translator_.onZoomKey([&steps](int step) { steps.push_back(step); });
    feed({keyEvent(SDL_KEYDOWN, SDLK_EQUALS, KMOD_LCTRL),
          keyEvent(SDL_KEYDOWN, SDLK_KP_PLUS, KMOD_LCTRL),
          keyEvent(SDL_KEYDOWN, SDLK_MINUS, KMOD_LCTRL),
          keyEvent(SDL_KEYDOWN, SDLK_0, KMOD_LCTRL)});
    translator_.onForwardedKey(0x3D, 4);  // Ctrl+= handed back by the input method
    pump();
    EXPECT_EQ(steps, (std::vector<int>{1, 1, -1, 0, 1}));
    EXPECT_TRUE(seen.empty());
    // The same key without Ctrl is an ordinary one again: its key message, then the sign from the
    // text event.
    feed({keyEvent(SDL_KEYDOWN, SDLK_EQUALS), textEvent(SDL_TEXTINPUT, "=")});
    EXPECT_EQ(seen, (std::vector<Seen>{key(WM_KEYDOWN, VK_OEM_PLUS), chr(u'=')}));
}

// The buffer has one unit more than the length for the terminator, and is then cut to the count
// GetWindowTextW returns, which leaves the terminator out. An empty box gives a buffer of one unit
// and a result of none.
std::u16string textOf(HWND hwnd) {
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, u'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Kept outside the test because the handler that counts it captures nothing. Each case sets it to
// 0 and expects exactly 1.
int inputMethodResets = 0;

// A tap on another box in mid-syllable commits the syllable into the box that had it, and the
// desktop input method is told to forget it; its own commit of that syllable, late or queued
// behind the tap, is not typed again into the new focus.
TEST_F(SdlEventsTest, ASyllableCommittedWhenTheFocusLeftIsNotTypedAgain) {
    // At zoom 2 the point (40, 180) is (20, 90) on the screen and, 26 px lower down, (20, 64) in
    // the window. That is inside the second box, which spans y 50 to 80.
    const SDL_Event tap[] = {buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 180),
                             buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 40, 180)};
    struct Case {
        const char* name;
        std::vector<std::vector<SDL_Event>> batches;  // each handled, then the queue run
        std::u16string second;
    };
    // The cases differ in what the focus is when the commit is translated: already moved, still on
    // the first box because the tap waits in the queue, or moved with a new syllable begun. In the
    // last one only 가, composed after the tap, may reach the second box.
    const Case cases[] = {
        {"the commit comes after the tap",
         {{textEvent(SDL_TEXTEDITING, "한")},
          {tap[0], tap[1]},
          {textEvent(SDL_TEXTINPUT, "한"), textEvent(SDL_TEXTEDITING, "")}},
         u""},
        {"the commit is queued behind the tap",
         {{textEvent(SDL_TEXTEDITING, "한")},
          {tap[0], tap[1], textEvent(SDL_TEXTEDITING, ""), textEvent(SDL_TEXTINPUT, "한")}},
         u""},
        {"the commit comes with the next syllable",
         {{textEvent(SDL_TEXTEDITING, "한")},
          {tap[0], tap[1]},
          {textEvent(SDL_TEXTINPUT, "한"), textEvent(SDL_TEXTEDITING, "ㄱ")},
          {textEvent(SDL_TEXTEDITING, "가"), textEvent(SDL_TEXTINPUT, "가")}},
         u"가"},
    };
    platform::setImeResetHandler([] { ++inputMethodResets; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The work area starts 26 px down; the desktop window is the screen at zoom 2.
        HWND first = CreateWindowExW(0, u"edit", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 30, window_,
                                     nullptr, nullptr, nullptr);
        HWND second = CreateWindowExW(0, u"edit", u"", WS_CHILD | WS_VISIBLE, 0, 50, 100, 30,
                                      window_, nullptr, nullptr, nullptr);
        SetFocus(first);
        // Zeroed after the focus is set, so that only resets caused by the batches are counted.
        inputMethodResets = 0;
        for (const std::vector<SDL_Event>& batch : c.batches) {
            for (const SDL_Event& e : batch) translator_.handle(e);
            // Pumping after each batch, not after each event, is what keeps the tap and the commit
            // of the second case in the queue together.
            pump();
        }
        EXPECT_EQ(GetFocus(), second);
        EXPECT_EQ(textOf(first), u"한");
        EXPECT_EQ(textOf(second), c.second);
        EXPECT_EQ(inputMethodResets, 1);
        // Both boxes go, so the next case finds its own empty pair at the points the tap is aimed
        // at.
        DestroyWindow(first);
        DestroyWindow(second);
    }
}

// An input method may send such an event when idle; it must not produce an end without a start.
TEST_F(SdlEventsTest, AnEmptyPreeditWithoutACompositionSendsNothing) {
    feed({textEvent(SDL_TEXTEDITING, "")});
    EXPECT_TRUE(seen.empty());
}

// The press at (100, 200) is (50, 100) on the screen and (50, 74) in the window. The move to (121,
// 241) rounds down to (60, 120), hence (60, 94). Movement before the press and after the release
// is dropped, as a stylus off the screen has no position.
TEST_F(SdlEventsTest, LeftButtonIsTheStylusAtWindowPointsOverZoom) {
    // The window is the work area, 26 px below the screen's top.
    feed({motionEvent(40, 100), buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200),
          motionEvent(121, 241), buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 140, 260),
          motionEvent(10, 100)});
    EXPECT_EQ(seen, (std::vector<Seen>{stylus(WM_LBUTTONDOWN, MK_LBUTTON, 50, 74),
                                       stylus(WM_MOUSEMOVE, MK_LBUTTON, 60, 94),
                                       stylus(WM_LBUTTONUP, 0, 70, 104)}));
}

// The lift is made at the last known point, (60, 94), because the focus event brings none. The
// move after it is silent, and the second press shows that the translator is ready for a new
// stroke.
TEST_F(SdlEventsTest, LosingTheFocusLiftsAPressedStylus) {
    feed({buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200), motionEvent(120, 240),
          windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), motionEvent(130, 250)});
    EXPECT_EQ(seen, (std::vector<Seen>{stylus(WM_LBUTTONDOWN, MK_LBUTTON, 50, 74),
                                       stylus(WM_MOUSEMOVE, MK_LBUTTON, 60, 94),
                                       stylus(WM_LBUTTONUP, 0, 60, 94)}));
    seen.clear();
    feed({buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200)});
    EXPECT_EQ(seen, (std::vector<Seen>{stylus(WM_LBUTTONDOWN, MK_LBUTTON, 50, 74)}));
}

// Neither the right button nor a left release without its press may begin or end a stroke.
TEST_F(SdlEventsTest, OtherButtonsAreNoStylus) {
    feed({buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 200), motionEvent(110, 210),
          buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 110, 210),
          buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 210)});
    EXPECT_TRUE(seen.empty());
}

// The window gets WM_CLOSE and decides for itself; the recorder keeps itself open, so it still
// exists afterwards.
TEST_F(SdlEventsTest, CloseButtonClosesTheForegroundWindow) {
    ASSERT_EQ(GetForegroundWindow(), window_);
    feed({windowEvent(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_EQ(seen, (std::vector<Seen>{Seen{WM_CLOSE, 0, 0}}));
    EXPECT_TRUE(IsWindow(window_));
}

TEST_F(SdlEventsTest, CloseButtonWithNoWindowLeftEndsTheProgram) {
    DestroyWindow(window_);
    ASSERT_EQ(GetForegroundWindow(), nullptr);
    // Handled without feed, so that runUntilIdle is what runs the queue next; its false is the
    // sign that the program is to end.
    translator_.handle(windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_FALSE(platform::runUntilIdle());
}

// 600x801 at zoom 2 is 300x400, the odd pixel being dropped. The window keeps its top at 26, so
// its new height is 374 while its bottom edge on the screen is 400.
TEST_F(SdlEventsTest, ResizingTheDesktopWindowResizesTheScreenAndItsWindows) {
    feed({windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 801)});
    EXPECT_EQ(platform::screen().width(), 300);
    EXPECT_EQ(platform::screen().height(), 400);
    EXPECT_EQ(seen, (std::vector<Seen>{Seen{WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 374)}}));
    RECT r;
    GetWindowRect(window_, &r);
    EXPECT_EQ(r.bottom, 400);
}

// 20x30 over zoom 2 would be 10x15; both sides are raised to the least size instead.
TEST_F(SdlEventsTest, TheScreenNeverShrinksBelowAUsableSize) {
    feed({windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 20, 30)});
    EXPECT_EQ(platform::screen().width(), 240);
    EXPECT_EQ(platform::screen().height(), 320);
}

// Each side is divided by the zoom and raised to its least on its own: 900x300 at zoom 3 is
// 300x100 and becomes 300x320. Zoom 0 counts as 1.
TEST(SdlScreenSize, IsTheWindowOverZoomAtLeastTheSmallestScreen) {
    struct Case {
        int w, h, zoom;
        LONG cx, cy;
    };
    platform::screen().configure(240, 320, 96);
    const Case cases[] = {
        {480, 640, 2, 240, 320}, {481, 641, 2, 240, 320},  {240, 320, 1, 240, 320},
        {900, 300, 3, 300, 320}, {50, 1000, 1, 240, 1000}, {480, 640, 0, 480, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "/" +
                     std::to_string(c.zoom));
        SIZE s = platform::deviceScreenSizeFor(c.w, c.h, c.zoom);
        EXPECT_EQ(s.cx, c.cx);
        EXPECT_EQ(s.cy, c.cy);
    }
    // A larger configured screen must not raise the floor, so the least size is still 240x320.
    platform::screen().configure(480, 640, 192);
    SIZE least = platform::deviceScreenSizeFor(10, 10, 1);
    EXPECT_EQ(least.cx, 240);
    EXPECT_EQ(least.cy, 320);
}
}  // namespace
