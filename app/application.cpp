#include "app/application.h"

#include "app/shell.h"
#include "config/settings.h"
#include "editor/editor_title.h"
#include "frame/window_class.h"
#include "resources/resource_ids.h"
#include "wiki/text_style.h"

namespace {
constexpr LPCWSTR kWindowClasses[] = {u"ModeBrowser", u"ModeEditor", u"MemoViewer"};

constexpr char16_t kTitle[] = u"Brenquil";

struct InitialMode {
    std::u16string_view name;
    Mode* mode;
};

LPCWSTR openFailureText(int code) {
    if (code == MEMO_TOO_LARGE) return u"파일이 너무 커서 읽을 수 없습니다.";
    // The editor would drop each NUL, and a Save would then change the file.
    if (code == MEMO_HOLDS_NUL) return u"파일을 열 수 없습니다.";
    return u"읽을 수 있는 파일이 아닙니다.";
}

void showOpenFailure(HWND owner, int code) {
    MessageBoxW(owner, openFailureText(code), u"Error", MB_OK | MB_ICONINFORMATION);
}
}  // namespace

std::vector<Mode*> Application::modes() {
    return {&browser, &editor};
}

Mode* Application::initialMode(std::u16string_view name) {
    const InitialMode named[] = {{u"browser", &browser}, {u"editor", &editor}};
    for (const InitialMode& entry : named) {
        if (entry.name == name) return entry.mode;
    }
    return &browser;
}

void Application::wire(HINSTANCE instance, HWND mainWindow) {
    for (LPCWSTR name : kWindowClasses) registerClass(instance, name);
    store.init(settings, expander);
    document.setSettings(&settings);
    document.setStyles(&styles);
    expander.init(settings, store);
    editor.setExpander(expander);
    editor.setNewMemoListener([this](MemoNode* node) { showNewMemo(node); });
    for (Mode* mode : modes()) {
        mode->create(instance, mainWindow);
        mode->attach(settings, store, document);
        mode->show(0);
    }
    // The context stays in use for the life of the process.
    styles.create(settings, GetDC(mainWindow));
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
    hooks.openMemo = [this](HWND mainWindow, WPARAM node) {
        openMemo(mainWindow, reinterpret_cast<MemoNode*>(node));
    };
    hooks.showBrowser = [this](HWND mainWindow) { showBrowser(mainWindow); };
    hooks.mayClose = [this](HWND) { return mayClose(); };
}

void Application::openMemo(HWND mainWindow, MemoNode* node) {
    if (!node) return;
    Mode* current = shell().currentMode;
    HWND owner = current && current->window() ? current->window() : mainWindow;
    LPCWSTR path = node->path.c_str();
    int code = MemoStore::checkMemo(path);
    // Read before anything changes: a file that vanished or no longer fits leaves the
    // document, the current node and the mode as they were, so no Save can write over it.
    std::vector<WCHAR> text(kMemoCapacity, 0);
    if (code == 0) code = MemoStore::readMemo(path, text.data());
    if (code != 0) {
        showOpenFailure(owner, code);
        return;
    }
    document.setPath(path);
    store.current = node;
    document.setText(text.data());
    document.parse();
    shell().currentMode = &editor;
    editor.openMemo();
    browser.show(0);
    editor.show(1);
    SetWindowTextW(mainWindow, editorTitle(node->name, false).c_str());
    showMenuBar(mainWindow, kEditorMenu);
}

void Application::showBrowser(HWND mainWindow) {
    shell().currentMode = &browser;
    editor.show(0);
    browser.show(1);
    SetWindowTextW(mainWindow, kTitle);
    showMenuBar(mainWindow, kBrowserMenu);
    // The preview shows what the file holds, never text the editor threw away.
    if (store.current && !store.current->isFolder()) browser.preview(store.current->path.c_str());
}

bool Application::mayClose() {
    return shell().currentMode != &editor || editor.confirmLeave();
}

void Application::showNewMemo(MemoNode* node) {
    browser.showNewMemo(node);
    // Selecting may move the current node; the new memo is the one the editor holds.
    store.current = node;
}

Application& application() {
    static Application app(settings());
    return app;
}
