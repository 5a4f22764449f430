// The draft of the memo being edited: its text goes to the draft store at most two seconds after
// a change (a timer on the device clock, so a scripted run is deterministic), at once when the
// session ends, and away again once the changes are saved or dropped on purpose.
#pragma once

#include <optional>
#include <string>

#include "platform/api/platform.h"

class DraftStore;
class EditControl;
class OpenMemo;

class DraftKeeper {
  public:
    static constexpr UINT_PTR kTimerId = 0xD4AF;
    static constexpr UINT kDelayMs = 2000;

    // window receives the timer; without a store no draft is kept.
    void attach(HWND window, EditControl& edit, OpenMemo& open);
    void setStore(const DraftStore* store) { store_ = store; }

    // The text changed: the draft follows within two seconds, however the typing goes on.
    void changed();
    // WM_TIMER: true when the timer was the keeper's (and the draft is written).
    bool onTimer(UINT_PTR id);
    // The session ends now: the draft of a pending change is written at once.
    void writeNow();
    // The changes were saved or dropped: no draft of them stays.
    void discard();
    // The text in the edit came from the draft kept for draftPath (a memo now gone, or of
    // another path): the draft moves to the memo now open with the next write.
    void adopt(std::u16string draftPath);

  private:
    std::u16string memoPath() const;
    void write();

    HWND window_ = nullptr;
    EditControl* edit_ = nullptr;
    OpenMemo* open_ = nullptr;
    const DraftStore* store_ = nullptr;
    bool pending_ = false;
    // The memo path of the draft on disk, when there is one.
    std::optional<std::u16string> written_;
};
