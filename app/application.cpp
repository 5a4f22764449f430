/*
 * Ties the browser, the editor, the memo store and the open document into one program and moves it
 * between its two modes. plugInto fills the shell's hooks, and the main window's messages then
 * arrive here through them. wire has to run before a memo is opened, since it connects the objects
 * and creates the mode windows. shell_.currentMode is the shared record of which mode is in front,
 * and memo holds the node that the store, the modes and the outside events work on. Drafts left
 * from an earlier session are offered after start-up and reopened through the same openMemo path.
 */
#include "app/application.h"

#include "app/draft_offer.h"
#include "app/shell.h"
#include "config/ini_problem_text.h"
#include "config/settings.h"
#include "editor/editor_title.h"
#include "frame/messages.h"
#include "frame/window_class.h"
#include "resources/program_strings.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "wiki/text_style.h"

namespace {
// A window can be created only from a registered class, so wire registers these before it creates
// any mode.
constexpr LPCWSTR kWindowClasses[] = {u"ModeBrowser", u"ModeEditor", u"MemoViewer"};

struct InitialMode {
    std::u16string_view name;
    Mode* mode;
};

StringId openFailureText(int code) {
    // Any code other than the two tested here ends in the general text.
    if (code == MEMO_TOO_LARGE) return kOpenTooLargeString;
    // The editor would drop each NUL, and a Save would then change the file.
    if (code == MEMO_HOLDS_NUL) return kOpenHoldsNulString;
    return kOpenNotMemoString;
}

// The program's own folder beside its settings file, never among the memos.
std::u16string draftFolderOf(std::u16string_view iniPath) {
    // For \App\my.ini the last backslash is at index 4, which gives \App\Drafts; a path without a
    // backslash gives \Drafts.
    size_t slash = iniPath.rfind(u'\\');
    std::u16string_view folder =
        slash == std::u16string_view::npos ? u"" : iniPath.substr(0, slash);
    return std::u16string(folder) + u"\\Drafts";
}

void showOpenFailure(HWND owner, int code) {
    std::u16string text(programString(openFailureText(code)));
    MessageBoxW(owner, text.c_str(), u"Error", MB_OK | MB_ICONINFORMATION);
}
}  // namespace

std::vector<Mode*> Application::modes() {
    return {&browser, &editor};
}

Mode* Application::initialMode(std::u16string_view name) {
    // The comparison is exact: "editor" selects the editor, while "Editor" or an empty value falls
    // through to the browser.
    const InitialMode named[] = {{u"browser", &browser}, {u"editor", &editor}};
    for (const InitialMode& entry : named) {
        if (entry.name == name) return entry.mode;
    }
    return &browser;
}

void Application::wire(HINSTANCE instance, HWND mainWindow) {
    for (LPCWSTR name : kWindowClasses) registerClass(instance, name);
    store.setOpenMemo(memo);
    store.init(settings, expander);
    document.setSettings(&settings);
    document.setStyles(&styles);
    expander.init(settings, store);
    editor.setExpander(expander);
    // The captured this stays valid because Application can be neither copied nor moved.
    editor.setNewMemoListener([this](MemoNode* node) { browser.showNewMemo(node); });
    // The folder depends on settings.iniPath, so the draft store is built here. The editor is
    // handed a pointer into drafts_, and a second emplace would destroy the object it points to.
    drafts_.emplace(draftFolderOf(settings.iniPath));
    editor.setDraftStore(&*drafts_);
    for (Mode* mode : modes()) {
        mode->create(instance, mainWindow);
        mode->attach(settings, store, document, memo);
        mode->show(0);
    }
    // The context stays in use for the life of the process.
    styles.create(settings, GetDC(mainWindow));
    Mode* initial = initialMode(settings.initMode);
    shell_.currentMode = initial;
    initial->show(1);
    noticeSettingsProblems(initial);
    // Posted rather than called, so that wire returns before the first question opens.
    PostDeferredMessageW(mainWindow, WM_OFFERDRAFTS, 0, 0);
}

void Application::noticeSettingsProblems(Mode* initial) {
    std::u16string text;
    for (const IniLoadProblem& problem : settings.loadProblems()) {
        // The break goes before each text but the first, so two problems make two lines with no
        // empty one at the end.
        if (!text.empty()) text += u"\n";
        text += config::iniProblemText(problem);
    }
    if (text.empty()) return;
    if (initial == &editor) {
        editor.showNotice(text);
    } else {
        browser.showNotice(text);
    }
}

void Application::placeModes(HWND mainWindow) {
    RECT client{};
    GetClientRect(mainWindow, &client);
    for (Mode* mode : modes()) {
        if (mode->window()) {
            // A client rectangle starts at 0,0, so its right and bottom serve as width and height.
            SetWindowPos(mode->window(), nullptr, client.left, client.top, client.right,
                         client.bottom, 0);
        }
    }
}

void Application::plugInto(ShellHooks& hooks) {
    hooks.wire = [this](HINSTANCE instance, HWND mainWindow, Settings&) {
        wire(instance, mainWindow);
    };
    // The width and height are dropped because placeModes reads the client rectangle itself.
    hooks.placeModes = [this](HWND mainWindow, int, int) { placeModes(mainWindow); };
    hooks.openMemo = [this](HWND mainWindow, WPARAM node) {
        openMemo(mainWindow, reinterpret_cast<MemoNode*>(node));
    };
    hooks.showBrowser = [this](HWND mainWindow) { showBrowser(mainWindow); };
    hooks.mayClose = [this](HWND) { return mayClose(); };
    hooks.endSession = [this](HWND) { editor.keepDraftNow(); };
    hooks.offerDrafts = [this](HWND mainWindow) { offerDrafts(mainWindow); };
    hooks.outside = [this](HWND mainWindow, UINT msg, WPARAM wParam, LPARAM lParam) {
        outside_.arrived(mainWindow, msg, wParam, lParam);
    };
}

void Application::openMemo(HWND mainWindow, MemoNode* node) {
    if (!node) return;
    Mode* current = shell_.currentMode;
    HWND owner = current && current->window() ? current->window() : mainWindow;
    // path points into this string, which therefore has to live until the last use of path.
    const std::u16string pathText = node->path();
    LPCWSTR path = pathText.c_str();
    int code = MemoStore::checkMemo(path);
    // Read before anything changes: a file that vanished or no longer fits leaves the
    // document, the current node and the mode as they were, so no Save can write over it.
    std::vector<WCHAR> text(kMemoCapacity, 0);
    if (code == 0) code = MemoStore::readMemo(path, text.data());
    if (code != 0) {
        showOpenFailure(owner, code);
        return;
    }
    // Nothing from here on returns early. Path, node and parsed text are in place before
    // editor.openMemo, which is given no arguments.
    document.setPath(path);
    memo.select(node);
    document.setText(text.data());
    document.parse();
    shell_.currentMode = &editor;
    editor.openMemo();
    browser.show(0);
    editor.show(1);
    SetWindowTextW(mainWindow, editorTitle(node->name, false).c_str());
    showMenuBar(mainWindow, kEditorMenu);
}

void Application::showBrowser(HWND mainWindow) {
    shell_.currentMode = &browser;
    editor.show(0);
    browser.show(1);
    SetWindowTextW(mainWindow, std::u16string(programString(kTitleString)).c_str());
    showMenuBar(mainWindow, kBrowserMenu);
    // The preview shows what the file holds, never text the editor threw away.
    const MemoNode* node = memo.node();
    if (node && !node->isFolder()) browser.preview(node->path().c_str());
}

bool Application::mayClose() {
    // The program's end keeps a new name being typed, as any other way out of the box does.
    if (shell_.currentMode == &browser) browser.takeTypedLabel();
    // With the browser in front the answer is true without a question; only the editor can refuse.
    return shell_.currentMode != &editor || editor.confirmLeave();
}

void Application::offerDrafts(HWND mainWindow) {
    if (!drafts_) return;
    for (const DraftStore::Draft& draft : drafts_->toOffer()) {
        std::u16string question = draft_offer::questionOf(draft);
        if (MessageBoxW(mainWindow, question.c_str(), u"Warning", MB_YESNO | MB_ICONWARNING) ==
            IDYES) {
            restoreDraft(mainWindow, draft);
            // A Yes ends the round: the drafts after this one are neither asked about nor removed.
            return;
        }
        drafts_->remove(draft.memoPath);
    }
}

void Application::restoreDraft(HWND mainWindow, const DraftStore::Draft& draft) {
    MemoNode* node = draft_offer::memoAt(store.root, draft.memoPath);
    // When no memo matches, the draft goes into a new file at the top of the tree. Without a root
    // there is no place for it, and nothing is opened.
    if (!node && store.root) {
        node = store.createFile(store.root);
        if (node) browser.showNewMemo(node);
    }
    if (!node) return;
    openMemo(mainWindow, node);
    if (shell_.currentMode == &editor) editor.restoreDraft(draft.text, draft.memoPath);
}
