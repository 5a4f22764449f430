// The editor's file session: the memo's text put into the edit control, the unsaved changes
// shown in the main window's title, Save with the write check against the text the file held,
// the memo that Save makes when none was open, and the question before leaving.
#pragma once

#include <functional>

#include "editor/edit_control.h"
#include "platform/api/platform.h"

class MemoStore;
class MemoDocument;
class OpenMemo;
struct MemoNode;

class EditorSession {
  public:
    // window, the mode window, owns the questions; its parent's title shows the changes.
    void attach(HWND window, MemoStore& store, MemoDocument& document, OpenMemo& open,
                EditControl& edit);
    // Told of the memo that Save makes for text typed while no memo was open, once the store
    // holds it and before the text is written into it.
    void setNewMemoListener(std::function<void(MemoNode*)> listener) {
        newMemoListener_ = std::move(listener);
    }

    // Puts the document's text into the edit control, unchanged, and remembers the disk text.
    void load(const WCHAR* text);
    // The edit control's text changed; nothing while the session itself puts text in.
    void textChanged();
    void markModified();
    bool modified() const { return modified_; }
    // The changes were saved or dropped on purpose.
    void dropChanges() { modified_ = false; }
    // The open memo file; none when nothing or a folder is selected.
    const MemoNode* memo() const;

    // Another program wrote the open memo's file. Without unsaved changes its new text takes
    // the old one's place, the caret and the scroll kept where they still fit; gives whether
    // the file holds text other than the one read, so that unsaved changes are to be told of.
    bool fileChanged();
    // The open memo took a new name or folder outside: the title and the document follow it.
    void followMove();

    // Writes the edit text to the memo; false when nothing was written (the user declined to
    // overwrite another program's change, or the write failed), and the changes stay unsaved.
    bool save();
    // The unsaved-changes question: true when the editor may go (nothing unsaved, saved, or
    // dropped on purpose), false when it stays.
    bool confirmLeave();

  private:
    void setTitle();
    bool writeAllowed();
    bool makeMemoForText();
    void rememberDiskText();
    void reportSaveFailure();
    void reload(const std::u16string& text);

    HWND window_ = nullptr;
    MemoStore* store_ = nullptr;
    MemoDocument* document_ = nullptr;
    OpenMemo* open_ = nullptr;
    EditControl* edit_ = nullptr;
    bool modified_ = false;
    bool loading_ = false;
    std::function<void(MemoNode*)> newMemoListener_;
};
