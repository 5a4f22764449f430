// The desktop's ibus input method, spoken to by the backend itself. SDL's own ibus client drops
// the keys an engine hands back: ibus-hangul takes every key while its mode is on and forwards
// those it does not compose (Space, Enter, Back with nothing composed, digits, punctuation,
// arrows, Ctrl with a letter) after committing the syllable, so through SDL they vanished.
#pragma once

#include <functional>
#include <memory>
#include <string>

struct _IBusBus;
struct _IBusInputContext;

namespace platform {

// Asked for each desktop key press before the device sees it; true when the input method took
// the key (it composes with it, or hands it back as a forwarded key).
class DesktopKeyFilter {
  public:
    virtual ~DesktopKeyFilter() = default;
    virtual bool takesKey(unsigned keysym, unsigned xKeycode, unsigned state) = 0;
};

struct InputMethodReplies {
    std::function<void(const std::string& utf8)> commit;
    std::function<void(const std::string& utf8)> preedit;  // empty when it ends
    std::function<void(unsigned keysym, unsigned state)> forwardedKey;
};

class IbusInputMethod : public DesktopKeyFilter {
  public:
    // None when no ibus daemon answers.
    static std::unique_ptr<IbusInputMethod> connect(InputMethodReplies replies);
    IbusInputMethod(_IBusBus* bus, _IBusInputContext* context, InputMethodReplies replies);
    ~IbusInputMethod() override;
    IbusInputMethod(const IbusInputMethod&) = delete;
    IbusInputMethod& operator=(const IbusInputMethod&) = delete;

    bool takesKey(unsigned keysym, unsigned xKeycode, unsigned state) override;
    void focus(bool in);
    void reset();
    void setCaret(int x, int y, int w, int h);  // in desktop screen pixels
    // Delivers what the engine sent since the last call, in its order.
    void pump();

  private:
    void connectSignals();

    _IBusBus* bus_;
    _IBusInputContext* context_;
    InputMethodReplies replies_;
    std::string preedit_;
};

}  // namespace platform
