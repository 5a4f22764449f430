#include "platform/backend/sdl_backend.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>
#include <poll.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "platform/backend/caret_place.h"
#include "platform/backend/desktop_scale.h"
#include "platform/backend/host_clipboard.h"
#include "platform/backend/sdl_keys.h"
#include "platform/backend/x11_keys.h"
#include "platform/backend/x11_title.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/core/end_signals.h"
#include "platform/core/input.h"
#include "platform/core/instances.h"
#include "platform/core/screen.h"
#include "platform/core/window_manager.h"
#include "platform/gdi/resources.h"
#include "platform/shell/change_notify.h"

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
// method still holds the syllable, and the next key would add to it. Resetting it clears it.
// That reset alone could type the syllable twice: a Hangul engine commits what it holds when
// reset, and that commit arrives after ours; the platform drops a commit of exactly the text it
// committed (and any other commit or a new preedit ends that watch), so the reset only clears
// the input method and can add nothing. Without our own input method, SDL's is reset by
// stopping and restarting text input, which also throws away text events SDL holds; none are
// ours, as waitForInput takes every waiting event before the platform runs.
void resetSdlInputMethod() {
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
    SdlBackend(SDL_Window* window, int zoom)
        : window_(window), zoom_(zoom), startZoom_(zoom), input_(zoom) {
        screen().setRenderScale(zoom);
        connectDesktopClipboard();
        connectInputMethod();
        input_.onZoomKey([this](int step) { stepZoom(step); });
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
    void connectInputMethod();
    void stepZoom(int step);
    void handle(SDL_Event& event);
    void followTitle();
    void followIcon();
    void keepMinimumSize();
    void followCaret();

    SDL_Window* window_;
    int zoom_;
    int startZoom_;  // where Ctrl+0 goes back to
    SdlEventTranslator input_;
    std::u16string title_;
    const PictureResource* icon_ = nullptr;
    bool minimumSet_ = false;
    std::optional<RECT> caret_;
    std::unique_ptr<IbusInputMethod> ime_;
};

// Our own ibus client where an ibus daemon runs, SDL's input method support otherwise.
void SdlBackend::connectInputMethod() {
    const char* module = getenv("SDL_IM_MODULE");
    if (!module || !*module || std::string(module) == "ibus") {
        ime_ = IbusInputMethod::connect(InputMethodReplies{
            [this](const std::string& text) { input_.onImeCommit(text); },
            [this](const std::string& text) { input_.onImePreedit(text); },
            [this](unsigned keysym, unsigned state) { input_.onForwardedKey(keysym, state); }});
    }
    if (!ime_) {
        setImeResetHandler(resetSdlInputMethod);
        SDL_StartTextInput();
        return;
    }
    SDL_StopTextInput();
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    input_.useKeyFilter(ime_.get());
    setImeResetHandler([this] { ime_->reset(); });
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) ime_->focus(true);
}

void SdlBackend::waitForInput(std::optional<std::int64_t> deadlineMs) {
    for (;;) {
        // Checked before the desktop's events, so a stream of them cannot starve the others.
        if (instanceRequestWaiting()) {
            serveInstances(0);
            return;
        }
        if (serveChangeNotify().posted) return;
        int slice = kServeSliceMs;
        if (deadlineMs) {
            std::int64_t left = *deadlineMs - deviceClock().nowMs();
            slice = static_cast<int>(std::clamp<std::int64_t>(left, 0, kServeSliceMs));
        }
        if (ime_) ime_->pump();
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, slice)) {
            handle(event);
            while (SDL_PollEvent(&event)) handle(event);
            return;
        }
        if (deadlineMs && deviceClock().nowMs() >= *deadlineMs) return;
        if (endSignalArrived()) return;
    }
}

void SdlBackend::handle(SDL_Event& event) {
    if (ime_ && event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ime_->focus(true);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ime_->focus(false);
    }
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
    // The picture is drawn at the zoom already: one of its pixels is one of the window's.
    if (source && target) {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        SDL_Rect to{0, 0, w, h};
        SDL_BlitSurface(source, nullptr, target, &to);
        SDL_UpdateWindowSurface(window_);
    }
    SDL_FreeSurface(source);
    keepMinimumSize();
    followTitle();
    followIcon();
    followCaret();
}

// Set once the window has its surface: on X11, making the surface drops an earlier minimum.
void SdlBackend::keepMinimumSize() {
    if (minimumSet_) return;
    minimumSet_ = true;
    SIZE least = smallestDeviceScreen();
    SDL_SetWindowMinimumSize(window_, static_cast<int>(least.cx) * zoom_,
                             static_cast<int>(least.cy) * zoom_);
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
    if (!ime_) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    ime_->setCaret(x + at.x, y + at.y, at.w, at.h);
}

void SdlBackend::followTitle() {
    std::u16string title = foregroundTitle();
    if (title.empty() || title == title_) return;
    title_ = title;
    std::string utf8 = toUtf8(title);
    SDL_SetWindowTitle(window_, utf8.c_str());
    setOldX11Title(window_, utf8);
}

// The desktop shows the icon of the front window's class; a window without one keeps the last.
void SdlBackend::followIcon() {
    Window* front = windowOf(GetForegroundWindow());
    const PictureResource* picture = front ? pictureOfIcon(front->cls->info.hIcon) : nullptr;
    if (!picture || picture == icon_ || picture->width <= 0 || picture->height <= 0) return;
    icon_ = picture;
    // The picture's 0xAARRGGBB words are SDL's ARGB8888.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<DWORD*>(picture->pixels), picture->width, picture->height, 32,
        picture->width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

// The window's size in desktop pixels, and the zoom it uses: the largest zoom up to the one asked
// for whose window fits the desktop's usable area (without the panels and docks). Even at zoom 1
// the window is no larger than that area; the device screen then follows the window.
struct Placement {
    SDL_Rect rect;
    int zoom;
};

Placement placementFor(int width, int height, int zoom, const SDL_Rect& usable) {
    int z = zoom;
    while (z > 1 && (width * z > usable.w || height * z > usable.h)) --z;
    int w = std::min(width * z, usable.w), h = std::min(height * z, usable.h);
    return Placement{SDL_Rect{usable.x + (usable.w - w) / 2, usable.y + (usable.h - h) / 2, w, h},
                     z};
}

void reportPlacement(const Placement& placed, int width, int height, int zoom,
                     const SDL_Rect& usable) {
    if (placed.zoom == zoom && placed.rect.w == width * zoom && placed.rect.h == height * zoom)
        return;
    std::cerr << "brenquil: a " << width << "x" << height << " screen at zoom " << zoom << " is "
              << width * zoom << "x" << height * zoom << ", larger than the desktop's usable "
              << usable.w << "x" << usable.h << "; shown at zoom " << placed.zoom << " in "
              << placed.rect.w << "x" << placed.rect.h << std::endl;
}

SDL_Rect usableArea(int width, int height, int zoom) {
    SDL_Rect usable{0, 0, width * zoom, height * zoom};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        usable = SDL_Rect{0, 0, width * zoom, height * zoom};
    return usable;
}

// The device screen keeps its size; the window grows or shrinks around it, never past the
// desktop's usable area (a zoom that would not fit is not taken).
void SdlBackend::stepZoom(int step) {
    int wanted = step == 0 ? startZoom_ : std::clamp(zoom_ + step, kLeastZoom, kMostZoom);
    int width = screen().width(), height = screen().height();
    Placement placed = placementFor(width, height, wanted, usableArea(width, height, wanted));
    if (placed.zoom == zoom_) return;
    zoom_ = placed.zoom;
    input_.setZoom(zoom_);
    screen().setRenderScale(zoom_);
    caret_.reset();
    // The old zoom's minimum would hold a smaller window back; present sets it again once the
    // surface is made anew.
    SIZE least = smallestDeviceScreen();
    SDL_SetWindowMinimumSize(window_, static_cast<int>(least.cx) * zoom_,
                             static_cast<int>(least.cy) * zoom_);
    minimumSet_ = false;
    SDL_SetWindowSize(window_, placed.rect.w, placed.rect.h);
    screen().markDirty();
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
        case SDL_MOUSEWHEEL:
            return onWheel(e);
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
        case SDL_SYSWMEVENT:
            return onSysWm(e);
    }
}

void SdlEventTranslator::onSysWm(const SDL_Event& e) {
    if (!filter_ || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return;
    XEvent x = e.syswm.msg->msg.x11.event;
    if (x.type != KeyPress) return;
    KeySym keysym = NoSymbol;
    char ignored[16];
    XLookupString(&x.xkey, ignored, sizeof ignored, &keysym, nullptr);
    onDesktopKeyPress(static_cast<unsigned>(keysym), x.xkey.keycode, x.xkey.state);
}

// Each X press comes before SDL's key event for it, so what is kept here is for that event.
void SdlEventTranslator::onDesktopKeyPress(unsigned keysym, unsigned xKeycode, unsigned state) {
    keyTaken_ = filter_->takesKey(keysym, xKeycode, state);
    pressText_ = keyTaken_ ? std::string() : textOfKeysym(keysym, state);
}

bool SdlEventTranslator::takenForZoom(UINT vk, bool ctrl) {
    if (!ctrl || !zoomKey_) return false;
    if (vk != VK_OEM_PLUS && vk != VK_OEM_MINUS && vk != '0') return false;
    zoomKey_(vk == VK_OEM_PLUS ? 1 : (vk == VK_OEM_MINUS ? -1 : 0));
    return true;
}

void SdlEventTranslator::onForwardedKey(unsigned keysym, unsigned state) {
    if (auto key = deviceKeyOfKeysym(keysym, state)) {
        if (takenForZoom(key->vk, (state & ControlMask) != 0)) return;
        injectKey(key->vk, true, key->ch);
    }
    std::string text = textOfKeysym(keysym, state);
    if (!text.empty()) onText(text.c_str());
}

POINT SdlEventTranslator::devicePoint(int x, int y) const {
    return POINT{floorDiv(x, zoom_), floorDiv(y, zoom_)};
}

void SdlEventTranslator::onButton(const SDL_Event& e, bool down) {
    if (e.button.button == SDL_BUTTON_MIDDLE) {
        if (down) injectMiddleClick(devicePoint(e.button.x, e.button.y));
        return;
    }
    if (e.button.button == SDL_BUTTON_RIGHT) {
        injectRightButton(down, devicePoint(e.button.x, e.button.y));
        return;
    }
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

// SDL gives notches, as fine as the device measures them; the device counts WHEEL_DELTA a notch.
void SdlEventTranslator::onWheel(const SDL_Event& e) {
    float notches = e.wheel.preciseY;
    if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    int delta = static_cast<int>(std::lround(notches * WHEEL_DELTA));
    if (delta == 0) return;
    injectWheel(devicePoint(e.wheel.mouseX, e.wheel.mouseY), delta);
}

void SdlEventTranslator::liftStylus() {
    // A press whose release went to another desktop window would hold the capture for ever.
    if (!stylusDown_) return;
    stylusDown_ = false;
    injectStylus(StylusAction::Up, lastPoint_);
}

void SdlEventTranslator::onKey(const SDL_Event& e, bool down) {
    if (down && keyTaken_) {
        keyTaken_ = false;
        return;
    }
    auto key = deviceKeyOf(e.key.keysym.sym, e.key.keysym.scancode, e.key.keysym.mod);
    if (key && down && takenForZoom(key->vk, (e.key.keysym.mod & KMOD_CTRL) != 0)) return;
    if (key) injectKey(key->vk, down, down ? key->ch : 0);
    if (!down || pressText_.empty()) return;
    std::string text = std::move(pressText_);
    pressText_.clear();
    onText(text.c_str());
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
    return SIZE{240, 320};
}

SIZE deviceScreenSizeFor(int windowWidth, int windowHeight, int zoom) {
    SIZE least = smallestDeviceScreen();
    int z = zoom > 0 ? zoom : 1;
    return SIZE{std::max<LONG>(least.cx, windowWidth / z),
                std::max<LONG>(least.cy, windowHeight / z)};
}

std::unique_ptr<Backend> makeSdlBackend(int zoom) {
    setHints();
    // The loop reads the signals that end the program; SDL's own handlers would only race it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
    // Without --zoom, the desktop's own scale, lowered to fit without a word.
    int asked = zoom > 0 ? zoom : zoomForDesktop(readDesktopScale());
    int width = screen().width(), height = screen().height();
    SDL_Rect usable = usableArea(width, height, asked);
    Placement placed = placementFor(width, height, asked, usable);
    if (zoom > 0) reportPlacement(placed, width, height, asked, usable);
    int z = placed.zoom;
    SDL_Window* window = SDL_CreateWindow("Brenquil", placed.rect.x, placed.rect.y, placed.rect.w,
                                          placed.rect.h, SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::cerr << "brenquil: cannot open a window (" << SDL_GetError() << ")" << std::endl;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SIZE shown = deviceScreenSizeFor(placed.rect.w, placed.rect.h, z);
    if (shown.cx != width || shown.cy != height) screen().resize(shown.cx, shown.cy);
    return std::make_unique<SdlBackend>(window, z);
}

}  // namespace platform
