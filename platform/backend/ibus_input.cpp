/*
 * Talks to the ibus daemon through one input context and passes what the engine sends to the
 * callbacks in InputMethodReplies. Keys, focus changes and resets go out as calls on the context;
 * the answers come back as GLib signals, which are delivered when the main context is iterated.
 * The calls for keys, focus and reset therefore end with pump, and the replies can run before they
 * return.
 */
#include "platform/backend/ibus_input.h"

#include <ibus.h>

namespace platform {

namespace {
// The key codes ibus takes are the evdev ones, which X numbers from 8.
constexpr unsigned kXKeycodeOffset = 8;

IbusInputMethod* self(gpointer data) {
    return static_cast<IbusInputMethod*>(data);
}

std::string utf8Of(IBusText* text) {
    const gchar* s = text ? ibus_text_get_text(text) : nullptr;
    return s ? s : "";
}
}  // namespace

// Each early return gives back the references taken so far; once the object is made, its
// destructor does that.
std::unique_ptr<IbusInputMethod> IbusInputMethod::connect(InputMethodReplies replies) {
    ibus_init();
    IBusBus* bus = ibus_bus_new();
    if (!bus) return nullptr;
    if (!ibus_bus_is_connected(bus)) {
        g_object_unref(bus);
        return nullptr;
    }
    IBusInputContext* context = ibus_bus_create_input_context(bus, "Brenquil");
    if (!context) {
        g_object_unref(bus);
        return nullptr;
    }
    // Announcing preedit support makes the engine send the composed text here to be drawn by the
    // program.
    ibus_input_context_set_capabilities(context, IBUS_CAP_PREEDIT_TEXT | IBUS_CAP_FOCUS);
    auto method = std::make_unique<IbusInputMethod>(bus, context, std::move(replies));
    // The handlers keep the object's bare address, so they are connected only once it exists in
    // its final place.
    method->connectSignals();
    return method;
}

IbusInputMethod::IbusInputMethod(IBusBus* bus, IBusInputContext* context,
                                 InputMethodReplies replies)
    : bus_(bus), context_(context), replies_(std::move(replies)) {}

IbusInputMethod::~IbusInputMethod() {
    // Handlers go first, so no signal can reach this object while the context is being taken down.
    g_signal_handlers_disconnect_by_data(context_, this);
    ibus_proxy_destroy(IBUS_PROXY(context_));
    g_object_unref(context_);
    g_object_unref(bus_);
}

void IbusInputMethod::connectSignals() {
    auto commit = +[](IBusInputContext*, IBusText* text, gpointer data) {
        self(data)->replies_.commit(utf8Of(text));
    };
    auto update = +[](IBusInputContext*, IBusText* text, guint, gboolean visible, gpointer data) {
        IbusInputMethod* me = self(data);
        me->preedit_ = utf8Of(text);
        // The text is kept even while it is invisible, because a later show signal carries none of
        // its own.
        me->replies_.preedit(visible ? me->preedit_ : std::string());
    };
    auto show = +[](IBusInputContext*, gpointer data) {
        self(data)->replies_.preedit(self(data)->preedit_);
    };
    // Reports an empty preedit but leaves the kept text, so show can bring it back.
    auto hide = +[](IBusInputContext*, gpointer data) { self(data)->replies_.preedit(""); };
    auto forward = +[](IBusInputContext*, guint keysym, guint, guint state, gpointer data) {
        // A forwarded release changes nothing: the desktop's own release follows.
        if (state & IBUS_RELEASE_MASK) return;
        self(data)->replies_.forwardedKey(keysym, state);
    };
    g_signal_connect(context_, "commit-text", G_CALLBACK(commit), this);
    g_signal_connect(context_, "update-preedit-text", G_CALLBACK(update), this);
    g_signal_connect(context_, "show-preedit-text", G_CALLBACK(show), this);
    g_signal_connect(context_, "hide-preedit-text", G_CALLBACK(hide), this);
    g_signal_connect(context_, "forward-key-event", G_CALLBACK(forward), this);
}

bool IbusInputMethod::takesKey(unsigned keysym, unsigned xKeycode, unsigned state) {
    // X keycode 38 goes out as evdev code 30. The call waits for the engine's answer.
    bool taken =
        ibus_input_context_process_key_event(context_, keysym, xKeycode - kXKeycodeOffset, state);
    // The engine's commit and forwarded key come before the answer; they go first.
    pump();
    return taken;
}

void IbusInputMethod::focus(bool in) {
    if (in) {
        ibus_input_context_focus_in(context_);
    } else {
        ibus_input_context_focus_out(context_);
    }
    pump();
}

void IbusInputMethod::reset() {
    ibus_input_context_reset(context_);
    pump();
}

void IbusInputMethod::setCaret(int x, int y, int w, int h) {
    ibus_input_context_set_cursor_location(context_, x, y, w, h);
}

// Runs what is pending on GLib's default main context and returns without blocking once nothing is
// left.
void IbusInputMethod::pump() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

}  // namespace platform
