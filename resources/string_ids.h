// The numbers of the program's texts in the string table. Each area of the program keeps its
// texts in a block of its own, so that a text is found by what it is about.
#pragma once

enum StringId : int {
    kTitleString = 1,      // "Brenquil"
    kClassNameString = 2,  // "BRENQUIL"

    // 100-199: the browser, the editor, the find bar, the Options dialog and start-up.
    kPreviewTooLargeString = 140,    // the preview's notice for a memo too large to read
    kDeleteQuestionString = 141,     // the question before a delete
    kDeleteCaptionString = 142,      // its caption
    kRootDeleteString = 143,         // the warning that the memo root stays
    kRootDeleteCaptionString = 144,  // its caption

    // 200-299: keeping the user's work: questions, deletes, encodings, settings, drafts.

    // 300-399: the desktop's keyboard, mouse and screen.

    // 400-499: changes from other programs, other notes folders, files from the desktop.

    // 500-599: search results.
    kMemosLookedAtString = 500,     // the find bar's count: memos looked at, of those to look at
    kFindAllSearchingString = 501,  // the results while the search goes on, with the count so far
    kFindAllFoundString = 502,      // the results when the search is over, with the count
    kFindAllNoneString = 503,       // no memo matched
    kFindAllTooLargeString = 504,   // the memos too large to search, with their count
};
