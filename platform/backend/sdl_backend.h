// The desktop backend: a real window that shows the device screen.
#pragma once

#include <memory>

#include "platform/api/types.h"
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

  private:
    void onButton(const SDL_Event& event, bool down);
    void onMotion(const SDL_Event& event);
    void liftStylus();
    void onKey(const SDL_Event& event, bool down);
    void onText(const char* utf8);
    void onEditing(const char* utf8);
    void onWindowEvent(const SDL_Event& event);
    POINT devicePoint(int x, int y) const;

    int zoom_;
    bool stylusDown_ = false;
    POINT lastPoint_{};
    bool composing_ = false;
};

// The device screen that a desktop window of that size shows, never smaller than a usable one.
SIZE deviceScreenSizeFor(int windowWidth, int windowHeight, int zoom);
SIZE smallestDeviceScreen();

}  // namespace platform
