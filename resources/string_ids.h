// The numbers of the program's texts in the string table. Each area of the program keeps its
// texts in a block of its own, so that a text is found by what it is about.
#pragma once

enum StringId : int {
    kTitleString = 1,      // "Brenquil"
    kClassNameString = 2,  // "BRENQUIL"

    // 100-199: the browser, the editor, the find bar, the Options dialog and start-up.
    kOpenTooLargeString = 100,       // a memo too large to open
    kOpenHoldsNulString = 101,       // a memo that holds a NUL
    kOpenNotMemoString = 102,        // neither a memo nor readable
    kSaveFailedString = 103,         // Save could not write
    kChangedOnDiskString = 104,      // the question before overwriting another program's change
    kUnsavedQuestionString = 105,    // the question before leaving unsaved changes
    kPreviewTooLargeString = 140,    // the preview's notice for a memo too large to read
    kDeleteQuestionString = 141,     // the question before a delete
    kDeleteCaptionString = 142,      // its caption
    kRootDeleteString = 143,         // the warning that the memo root stays
    kRootDeleteCaptionString = 144,  // its caption

    // The find bar's question at the end of the memo, to go on from the other end.
    kFindWrapToStartString = 170,
    kFindWrapToEndString = 171,
    // The Options dialog: the question on OK, the notice of a save and why a save failed.
    kOptionsSaveQuestionString = 180,
    kOptionsSavedString = 181,
    kOptionsFolderTooLongString = 182,
    kOptionsNotSavedString = 183,

    // 200-299: keeping the user's work: questions, deletes, encodings, settings, drafts.
    kIniValueNotHeldString = 200,  // a value with both quote kinds that the INI cannot hold
    kIniKeptAsString = 201,        // the unreadable settings file was kept under another name
    kIniUnreadableString = 202,    // start-up: a settings file did not load
    kIniRejectedLineString = 203,  // ... because of a line (its number follows)
    kIniTooLargeString = 204,      // ... because it is too long
    kIniNotAFileString = 205,      // ... because it is not a regular file

    // 300-399: the desktop's keyboard, mouse and screen.

    // 400-499: changes from other programs, other notes folders, files from the desktop.
    kChangedOnDiskNotice = 400,    // the open memo, with unsaved changes, changed on disk
    kGoneFromDiskNotice = 401,     // the open memo's file was deleted or moved away
    kWatchLimitNotice = 402,       // the host watches no more folders: Refresh shows changes
    kOutsideMemoRootNotice = 403,  // a file handed over or named lies outside the memo root

    // 500-599: search results.
    kMemosLookedAtString = 500,     // the find bar's count: memos looked at, of those to look at
    kFindAllSearchingString = 501,  // the results while the search goes on, with the count so far
    kFindAllFoundString = 502,      // the results when the search is over, with the count
    kFindAllNoneString = 503,       // no memo matched
    kFindAllTooLargeString = 504,   // the memos too large to search, with their count
};
