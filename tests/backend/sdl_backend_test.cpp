// The desktop backend on SDL's display-less video driver: waiting, timers on the real clock,
// desktop events through GetMessageW, and other instances served while it waits.
#include "platform/backend/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/base/clock.h"
#include "platform/core/instances.h"
#include "platform/core/message_queue.h"
#include "platform/core/screen.h"
#include "tests/backend/recording_window.h"
#include "tests/support/platform_test.h"

namespace {
using backend_tests::chr;
using backend_tests::key;
using backend_tests::Seen;

// A broken wait blocks forever; this ends the test program instead of the whole run.
constexpr unsigned kWatchdogSeconds = 30;

// Runs the backend with a real clock and a device root of its own, so that timers take real time
// and a second process can find this instance through the same root.
class SdlBackendTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        // sessionOptions() hands out root_, so the directory is made before the base set-up.
        root_ = testing_support::makeTempDir();
        ASSERT_FALSE(root_.empty());
        // SDL reads the variable when its video part starts, so it is set before the backend is
        // made.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        PlatformTest::SetUp();
        backend_ = platform::makeSdlBackend(2);
        ASSERT_TRUE(backend_) << SDL_GetError();
        platform::setBackend(backend_.get());
        window_ = backend_tests::createRecordingWindow(u"Recorder");
        ASSERT_TRUE(window_);
        SetFocus(window_);
        // Creating and focusing the window causes messages of its own; they are run and forgotten
        // so that tests compare only what they push.
        pump();
        backend_tests::seenMessages().clear();
        alarm(kWatchdogSeconds);
    }

    // The watchdog is stopped first. The backend is unregistered before it is destroyed, so the
    // platform keeps no pointer to a dead object.
    void TearDown() override {
        alarm(0);
        backend_tests::quitWhenActivated(nullptr);
        platform::setBackend(nullptr);
        backend_.reset();
        PlatformTest::TearDown();
        unsetenv("SDL_VIDEODRIVER");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    platform::SessionOptions sessionOptions() const override {
        platform::SessionOptions o = PlatformTest::sessionOptions();
        o.virtualClock = false;
        o.serveInstances = true;
        o.deviceRoot = root_;
        return o;
    }

    // Runs the message loop until the window has seen count messages.
    void runUntilSeen(size_t count) {
        // GetMessageW blocks when the queue is empty, so a count that is never reached ends only
        // through a quit message or the watchdog.
        MSG msg;
        while (backend_tests::seenMessages().size() < count && GetMessageW(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    std::string root_;
    std::unique_ptr<platform::Backend> backend_;
    HWND window_ = nullptr;
};

// SDL copies the event into its queue, so a local one is enough.
void pushKey(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
}

void pushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and the copy stops one byte short of the field, so the text stays
    // terminated; longer text is cut.
    strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

TEST(SdlBackendWithoutDisplay, IsNone) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    EXPECT_EQ(platform::makeSdlBackend(1), nullptr);
    unsetenv("SDL_VIDEODRIVER");
}

TEST_F(SdlBackendTest, ATimerFiresOnTheRealClockNotBefore) {
    ASSERT_FALSE(platform::deviceClock().isVirtual());
    std::int64_t start = platform::deviceClock().nowMs();
    ASSERT_TRUE(SetTimer(window_, 7, 60, nullptr));
    MSG msg;
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    // Other messages may come before the timer's and are dispatched on the way.
    while (msg.message != WM_TIMER) {
        DispatchMessageW(&msg);
        ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    }
    EXPECT_EQ(msg.hwnd, window_);
    EXPECT_EQ(msg.wParam, 7u);
    // The start was read before SetTimer, so the measured span can't be shorter than the timer's
    // own 60 ms.
    EXPECT_GE(platform::deviceClock().nowMs() - start, 60);
}

TEST_F(SdlBackendTest, DesktopEventsReachTheFocusWindowThroughGetMessage) {
    pushKey(SDL_KEYDOWN, SDLK_h);
    pushText("h");
    pushKey(SDL_KEYUP, SDLK_h);
    pushText("한");
    runUntilSeen(4);
    EXPECT_EQ(backend_tests::seenMessages(),
              (std::vector<Seen>{key(WM_KEYDOWN, 'H'), chr(u'h'), key(WM_KEYUP, 'H'), chr(u'한')}));
}

TEST_F(SdlBackendTest, PresentingTheScreenLeavesItClean) {
    InvalidateRect(window_, nullptr, TRUE);
    pump();
    // Repainting the invalidated window marks the screen dirty; without this check the last one
    // could pass with nothing drawn.
    ASSERT_TRUE(platform::screen().dirty());
    backend_->present();
    EXPECT_FALSE(platform::screen().dirty());
}

TEST_F(SdlBackendTest, AResizedDesktopWindowResizesTheScreenItPresents) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 600;
    e.window.data2 = 800;
    SDL_PushEvent(&e);
    runUntilSeen(1);
    // At zoom 2 the 600 by 800 desktop window is a 300 by 400 screen; the work area starts 26 px
    // down, which leaves 374 for the window.
    EXPECT_EQ(backend_tests::seenMessages(),
              (std::vector<Seen>{Seen{WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 374)}}));
    EXPECT_EQ(platform::screen().width(), 300);
    EXPECT_EQ(platform::screen().height(), 400);
    pump();
    backend_->present();
    EXPECT_FALSE(platform::screen().dirty());
}

// Quits with code 1, which tells a timeout from the code 0 that the activated window posts.
void CALLBACK giveUp(HWND, UINT, UINT_PTR, DWORD) {
    PostQuitMessage(1);
}

TEST_F(SdlBackendTest, ServesAnotherInstanceWhileWaiting) {
    // The new window takes the foreground, so window_ can be activated again only when something
    // brings it back, here the other process.
    HWND other = backend_tests::createRecordingWindow(u"Other");
    ASSERT_EQ(GetForegroundWindow(), other);
    backend_tests::quitWhenActivated(window_);
    // The child leaves through _exit, so it never returns into the test program or runs its exit
    // handlers.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another instance on the same root: finds the window and brings it to the front.
        HWND found = platform::remoteFindWindow(u"Recorder", u"Recorder", false);
        _exit(found && platform::remoteSetForeground(found) ? 0 : 1);
    }
    // Ten seconds is well below the watchdog's thirty, so a lost request fails with a message
    // instead of killing the program.
    SetTimer(nullptr, 0, 10000, giveUp);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
    // After WM_QUIT, wParam holds the code given to PostQuitMessage.
    EXPECT_EQ(msg.wParam, 0u) << "the other instance got no answer in time";
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(GetForegroundWindow(), window_);
}
}  // namespace
