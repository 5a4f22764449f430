// The modeless find bar (the find dialog template) docked along the bottom of a mode's window: a
// text box and the buttons Prev, Next and Cancel. Its owner searches; the bar only asks for it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/api/platform.h"

// What the bar's buttons and keys ask of its owner.
class FindBarClient {
  public:
    virtual ~FindBarClient() = default;
    virtual void findNext() = 0;
    virtual void findPrev() = 0;
    virtual void hideFindBar() = 0;
    // Tab past the bar's last control or Shift+Tab before its first: true when the client gave
    // the keys to a window of its own, else they go round the bar.
    virtual bool tabOutOfBar(bool) { return false; }
    // The search text or the case box changed.
    virtual void searchTextChanged() {}
    // A timer of the bar's window, its WM_DESTROY, or a message posted to it from
    // kFindBarWorkMessage on.
    virtual void barMessage(UINT, WPARAM) {}
};

// Messages from here on, posted to the bar's window, go to its client's barMessage: one for
// each search that works in the background.
constexpr UINT kFindBarWorkMessage = WM_USER + 20;
constexpr UINT kFindBarWorkMessages = 4;
// The bar's progress text, made on first use.
constexpr int kFindProgressId = 1012;

// The question when a search ran off the end (forward) or the start of what it searches,
// owned by owner: true when the user answers OK, to go on from the other end.
bool askToWrap(HWND owner, bool forward);

// Where the bar sits in its parent's client area: along the bottom, the full width.
RECT findBarPlace(RECT parentClient, int barHeight);

class FindBar {
  public:
    FindBar() = default;
    FindBar(const FindBar&) = delete;
    FindBar& operator=(const FindBar&) = delete;

    // Makes the bar on first use, places and shows it and focuses its text box, which gets
    // text when one is given. Gives the height it now takes from the parent: its own height,
    // or 0 when it was shown already (then it only takes the focus) or could not be made.
    int show(HINSTANCE instance, HWND parent, FindBarClient& client,
             std::optional<std::u16string_view> text = std::nullopt);
    // Makes the bar on first use without showing it, and gives its text box the text.
    bool prepare(HINSTANCE instance, HWND parent, FindBarClient& client, std::u16string_view text);
    // Gives back the height the bar took, or 0 when it was not shown.
    int hide();

    bool shown() const { return shown_; }
    int height() const;
    // The search text, at most 255 characters.
    std::u16string text() const;
    HWND window() const { return window_; }
    // The case box is checked (it can be only where it is shown).
    bool caseChecked() const;
    // Shows the case box in the place of Prev and Next, or those two again.
    void showCaseBox(bool shown);
    // A short text between Next and Cancel (how far a long search has come); none hides it.
    void showProgress(std::u16string_view text);
    void hideProgress();

    // For the bar's procedures.
    FindBarClient* client() const { return client_; }
    WNDPROC editProcedure() const { return editProc_; }
    WNDPROC buttonProcedure() const { return buttonProc_; }

  private:
    bool create(HINSTANCE instance, HWND parent);
    void subclassControls();

    HWND window_ = nullptr;
    HWND progress_ = nullptr;
    FindBarClient* client_ = nullptr;
    WNDPROC editProc_ = nullptr;
    WNDPROC buttonProc_ = nullptr;
    bool shown_ = false;
};
