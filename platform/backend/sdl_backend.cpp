#include "platform/backend/sdl_backend.h"

#include <SDL.h>
#include <cairo.h>
#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "platform/backend/caret_place.h"
#include "platform/backend/host_clipboard.h"
#include "platform/backend/sdl_keys.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/core/input.h"
#include "platform/core/instances.h"
#include "platform/core/screen.h"

namespace platform {

namespace {
// How long a wait may go without answering other instances.
constexpr int kServeSliceMs = 25;

int floorDiv(int value, int divisor) {
    int q = value / divisor;
    return (value % divisor != 0 && value < 0) ? q - 1 : q;
}

bool instanceRequestWaiting() {
    int fd = instanceServerFd();
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

void closeForeground() {
    // With no window to ask, the close button ends the program, as nothing could be closed.
    if (HWND fg = GetForegroundWindow()) {
        PostMessageW(fg, WM_CLOSE, 0, 0);
        return;
    }
    PostQuitMessage(0);
}

std::u16string foregroundTitle() {
    HWND fg = GetForegroundWindow();
    if (!fg) return u"";
    std::u16string title(static_cast<size_t>(GetWindowTextLengthW(fg)) + 1, u'\0');
    title.resize(
        static_cast<size_t>(GetWindowTextW(fg, title.data(), static_cast<int>(title.size()))));
    return title;
}

void setHints() {
    // We draw the preedit ourselves at the caret, so the input method sends it to us.
    SDL_SetHint(SDL_HINT_IME_INTERNAL_EDITING, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "0");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // Signals end the process as they would any other; only the close button is WM_CLOSE.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

// The platform committed the preedit itself because the focus moved, but the desktop input
// method still holds the syllable, and the next key would add to it. Stopping and restarting
// text input resets it. That reset alone could type the syllable twice: a Hangul engine
// commits what it holds when reset, and that commit arrives as SDL_TEXTINPUT after ours; the
// platform drops a commit of exactly the text it committed (and any other commit or a new
// preedit ends that watch), so the reset only clears the input method and can add nothing.
// Stopping also throws away text events SDL holds; none are ours, as waitForInput takes every
// waiting event before the platform runs.
void resetDesktopInputMethod() {
    SDL_StopTextInput();
    SDL_StartTextInput();
}

// SDL falls back to drivers that draw nowhere when no display opens; such a window would wait
// for input that never comes. They serve only where asked for by name.
bool showsWindows(const char* driver) {
    const char* asked = getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return true;
    std::string name = driver ? driver : "";
    return name != "offscreen" && name != "dummy" && name != "evdev";
}

class SdlBackend : public Backend {
  public:
    SdlBackend(SDL_Window* window, int zoom) : window_(window), zoom_(zoom), input_(zoom) {
        connectDesktopClipboard();
        setImeResetHandler(resetDesktopInputMethod);
    }
    ~SdlBackend() override {
        setImeResetHandler(nullptr);
        disconnectDesktopClipboard();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void waitForInput(std::optional<std::int64_t> deadlineMs) override;
    void present() override;
    // SDL_PushEvent may be called from any thread; the event only ends the wait.
    void wake() override {
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
    }

  private:
    void handle(SDL_Event& event);
    void followTitle();
    void followCaret();

    SDL_Window* window_;
    int zoom_;
    SdlEventTranslator input_;
    std::u16string title_;
    std::optional<RECT> caret_;
};

void SdlBackend::waitForInput(std::optional<std::int64_t> deadlineMs) {
    for (;;) {
        // Checked before the desktop's events, so a stream of them cannot starve the others.
        if (instanceRequestWaiting()) {
            serveInstances(0);
            return;
        }
        int slice = kServeSliceMs;
        if (deadlineMs) {
            std::int64_t left = *deadlineMs - deviceClock().nowMs();
            slice = static_cast<int>(std::clamp<std::int64_t>(left, 0, kServeSliceMs));
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, slice)) {
            handle(event);
            while (SDL_PollEvent(&event)) handle(event);
            return;
        }
        if (deadlineMs && deviceClock().nowMs() >= *deadlineMs) return;
    }
}

void SdlBackend::handle(SDL_Event& event) {
    input_.handle(event);
    if (event.type == SDL_TEXTEDITING_EXT) SDL_free(event.editExt.text);
}

void SdlBackend::present() {
    cairo_surface_t* picture = screen().compose();
    cairo_surface_flush(picture);
    int w = cairo_image_surface_get_width(picture);
    int h = cairo_image_surface_get_height(picture);
    // Cairo's RGB24 is a native 32-bit word with the top byte unused, as SDL's RGB888.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(picture), w, h, 32, cairo_image_surface_get_stride(picture),
        SDL_PIXELFORMAT_RGB888);
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (source && target) {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        SDL_Rect to{0, 0, w * zoom_, h * zoom_};
        if (zoom_ == 1) {
            SDL_BlitSurface(source, nullptr, target, &to);
        } else {
            SDL_BlitScaled(source, nullptr, target, &to);
        }
        SDL_UpdateWindowSurface(window_);
    }
    SDL_FreeSurface(source);
    followTitle();
    followCaret();
}

// The input method's candidate window opens at the caret of the edit control in use.
void SdlBackend::followCaret() {
    std::optional<RECT> caret = focusCaretRect();
    if (!caret) return;
    bool same = caret_ && caret_->left == caret->left && caret_->top == caret->top &&
                caret_->bottom == caret->bottom;
    if (same) return;
    caret_ = caret;
    SDL_Rect at{static_cast<int>(caret->left) * zoom_, static_cast<int>(caret->top) * zoom_, zoom_,
                static_cast<int>(caret->bottom - caret->top) * zoom_};
    SDL_SetTextInputRect(&at);
}

void SdlBackend::followTitle() {
    std::u16string title = foregroundTitle();
    if (title.empty() || title == title_) return;
    title_ = title;
    SDL_SetWindowTitle(window_, toUtf8(title).c_str());
}
}  // namespace

void SdlEventTranslator::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            return onButton(e, true);
        case SDL_MOUSEBUTTONUP:
            return onButton(e, false);
        case SDL_MOUSEMOTION:
            return onMotion(e);
        case SDL_KEYDOWN:
            return onKey(e, true);
        case SDL_KEYUP:
            return onKey(e, false);
        case SDL_TEXTINPUT:
            return onText(e.text.text);
        case SDL_TEXTEDITING:
            return onEditing(e.edit.text);
        case SDL_TEXTEDITING_EXT:
            return onEditing(e.editExt.text);
        case SDL_WINDOWEVENT:
            return onWindowEvent(e);
    }
}

POINT SdlEventTranslator::devicePoint(int x, int y) const {
    return POINT{floorDiv(x, zoom_), floorDiv(y, zoom_)};
}

void SdlEventTranslator::onButton(const SDL_Event& e, bool down) {
    if (e.button.button != SDL_BUTTON_LEFT || down == stylusDown_) return;
    stylusDown_ = down;
    lastPoint_ = devicePoint(e.button.x, e.button.y);
    injectStylus(down ? StylusAction::Down : StylusAction::Up, lastPoint_);
}

void SdlEventTranslator::onMotion(const SDL_Event& e) {
    // A stylus has no hover: only a drag moves it.
    if (!stylusDown_) return;
    lastPoint_ = devicePoint(e.motion.x, e.motion.y);
    injectStylus(StylusAction::Move, lastPoint_);
}

void SdlEventTranslator::liftStylus() {
    // A press whose release went to another desktop window would hold the capture for ever.
    if (!stylusDown_) return;
    stylusDown_ = false;
    injectStylus(StylusAction::Up, lastPoint_);
}

void SdlEventTranslator::onKey(const SDL_Event& e, bool down) {
    auto key = deviceKeyOf(e.key.keysym.sym, e.key.keysym.scancode, e.key.keysym.mod);
    if (!key) return;
    injectKey(key->vk, down, down ? key->ch : 0);
}

void SdlEventTranslator::onText(const char* utf8) {
    // A commit ends the preedit it replaces; a following preedit starts a new composition.
    composing_ = false;
    injectCommit(fromUtf8(utf8));
}

void SdlEventTranslator::onEditing(const char* utf8) {
    std::u16string preedit = fromUtf8(utf8);
    if (preedit.empty() && !composing_) return;
    composing_ = !preedit.empty();
    injectComposition(preedit);
}

void SdlEventTranslator::onWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closeForeground();
            return;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            SIZE size = deviceScreenSizeFor(e.window.data1, e.window.data2, zoom_);
            screen().resize(size.cx, size.cy);
            return;
        }
        case SDL_WINDOWEVENT_EXPOSED:
            screen().markDirty();
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            liftStylus();
            return;
    }
}

SIZE smallestDeviceScreen() {
    return SIZE{screen().scaled(120), screen().scaled(160)};
}

SIZE deviceScreenSizeFor(int windowWidth, int windowHeight, int zoom) {
    SIZE least = smallestDeviceScreen();
    int z = zoom > 0 ? zoom : 1;
    return SIZE{std::max<LONG>(least.cx, windowWidth / z),
                std::max<LONG>(least.cy, windowHeight / z)};
}

std::unique_ptr<Backend> makeSdlBackend(int zoom) {
    int z = zoom > 0 ? zoom : 1;
    setHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::cerr << "brenquil: no desktop display (" << SDL_GetError() << ")" << std::endl;
        return nullptr;
    }
    if (!showsWindows(SDL_GetCurrentVideoDriver())) {
        std::cerr << "brenquil: no desktop display (SDL could open only its "
                  << SDL_GetCurrentVideoDriver() << " driver, which shows no window)" << std::endl;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow("Brenquil", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         screen().width() * z, screen().height() * z, SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::cerr << "brenquil: cannot open a window (" << SDL_GetError() << ")" << std::endl;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SIZE least = smallestDeviceScreen();
    SDL_SetWindowMinimumSize(window, static_cast<int>(least.cx) * z,
                             static_cast<int>(least.cy) * z);
    SDL_StartTextInput();
    return std::make_unique<SdlBackend>(window, z);
}

}  // namespace platform
