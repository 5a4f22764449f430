#include "app/application.h"

#include "app/frame/window_class.h"
#include "app/shell.h"
#include "config/settings.h"
#include "wiki/text_style.h"

namespace {
constexpr LPCWSTR kWindowClasses[] = {u"ModeBrowser", u"ModeEditor", u"MemoViewer"};

struct InitialMode {
    std::u16string_view name;
    Mode* mode;
};
}  // namespace

std::vector<Mode*> Application::modes() {
    return {&browser};
}

Mode* Application::initialMode(std::u16string_view name) {
    const InitialMode named[] = {{u"browser", &browser}};
    for (const InitialMode& entry : named) {
        if (entry.name == name) return entry.mode;
    }
    return &browser;
}

void Application::wire(HINSTANCE instance, HWND mainWindow) {
    for (LPCWSTR name : kWindowClasses) registerClass(instance, name);
    store.init(settings, expander);
    document.setSettings(&settings);
    expander.init(settings, store);
    for (Mode* mode : modes()) {
        mode->create(instance, mainWindow);
        mode->attach(settings, store, document);
        mode->show(0);
    }
    // The context stays in use for the life of the process.
    currentStyleTable().create(settings, GetDC(mainWindow));
    Mode* initial = initialMode(settings.initMode);
    shell().currentMode = initial;
    initial->show(1);
}

void Application::placeModes(HWND mainWindow) {
    RECT client{};
    GetClientRect(mainWindow, &client);
    for (Mode* mode : modes()) {
        if (mode->window()) {
            SetWindowPos(mode->window(), nullptr, client.left, client.top, client.right,
                         client.bottom, 0);
        }
    }
}

void Application::plugInto(ShellHooks& hooks) {
    hooks.wire = [this](HINSTANCE instance, HWND mainWindow, Settings&) {
        wire(instance, mainWindow);
    };
    hooks.placeModes = [this](HWND mainWindow, int, int) { placeModes(mainWindow); };
}

Application& application() {
    static Application app(settings());
    return app;
}
