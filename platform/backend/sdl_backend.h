// The desktop backend: a real window that shows the device screen.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/api/types.h"
#include "platform/backend/ibus_input.h"
#include "platform/core/message_queue.h"

union SDL_Event;

namespace platform {

// None when no display can be opened.
std::unique_ptr<Backend> makeSdlBackend(int zoom);

// What desktop events do to the device: stylus, keys, text input and composition, the close
// button and new screen sizes. Apart from the window so that it can be tried without a display.
class SdlEventTranslator {
  public:
    explicit SdlEventTranslator(int zoom) : zoom_(zoom > 0 ? zoom : 1) {}
    void handle(const SDL_Event& event);

    // Where the backend speaks to the desktop input method itself, each key press goes to it
    // first (SDL's text events are then off): a key it takes never reaches the device as SDL's
    // key event, a key it leaves types its own text after its key, and what it commits,
    // composes or hands back arrives here in its order.
    void useKeyFilter(DesktopKeyFilter* filter) { filter_ = filter; }
    void onDesktopKeyPress(unsigned keysym, unsigned xKeycode, unsigned state);
    void onImeCommit(const std::string& utf8) { onText(utf8.c_str()); }
    void onImePreedit(const std::string& utf8) { onEditing(utf8.c_str()); }
    void onForwardedKey(unsigned keysym, unsigned state);
    // Ctrl+plus, Ctrl+minus and Ctrl+0 belong to the desktop window: they go to the handler
    // (with +1, -1 or 0) and never reach the device.
    void onZoomKey(std::function<void(int step)> handler) { zoomKey_ = std::move(handler); }
    void setZoom(int zoom) { zoom_ = zoom > 0 ? zoom : 1; }

  private:
    void onButton(const SDL_Event& event, bool down);
    void onMotion(const SDL_Event& event);
    void onWheel(const SDL_Event& event);
    void liftStylus();
    void onKey(const SDL_Event& event, bool down);
    void onText(const char* utf8);
    void onEditing(const char* utf8);
    void onWindowEvent(const SDL_Event& event);
    void onSysWm(const SDL_Event& event);
    bool takenForZoom(UINT vk, bool ctrl);
    POINT devicePoint(int x, int y) const;

    int zoom_;
    bool stylusDown_ = false;
    POINT lastPoint_{};
    bool composing_ = false;
    DesktopKeyFilter* filter_ = nullptr;
    bool keyTaken_ = false;  // the input method took the press SDL's key event reports
    std::string pressText_;  // what the press it left types, after its key
    std::function<void(int step)> zoomKey_;
};

// The device screen that a desktop window of that size shows, never smaller than a usable one.
SIZE deviceScreenSizeFor(int windowWidth, int windowHeight, int zoom);
SIZE smallestDeviceScreen();

}  // namespace platform
