// What a delete did, for the browser to show: the node gone to the Trash, or only its memos
// (the folder and what the browser does not show stay), or what failed and why.
#pragma once

#include <string>

#include "platform/api/types.h"

struct MemoNode;

enum class DeleteMode {
    ToTrash,      // to the desktop's Trash, so the file manager can restore it
    Permanently,  // for good: only after a second question, where no Trash could take it
};

struct DeleteResult {
    enum class Outcome {
        Done,        // the node and what it held are gone (to the Trash, or for good)
        MemosOnly,   // a folder's memos are gone; the folder stays for what the tree does not show
        NoTrash,     // nothing changed: no Trash can take it (ask before deleting for good)
        Failed,      // stopped at failedPath for error; what went before it is gone
        NotAllowed,  // nothing changed: no node, or the memo root
    };
    Outcome outcome = Outcome::NotAllowed;
    // The node to select now: the former parent when the node went, else the node itself.
    MemoNode* selectAfter = nullptr;
    std::u16string failedPath;  // the device path that could not go
    DWORD error = 0;            // why, as GetLastError gave it
    bool done() const { return outcome == Outcome::Done; }
};
