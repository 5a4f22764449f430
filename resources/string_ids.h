// The numbers of the program's texts in the string table. Each area of the program keeps its
// texts in a block of its own, so that a text is found by what it is about.
#pragma once

enum StringId : int {
    kTitleString = 1,      // "Brenquil"
    kClassNameString = 2,  // "BRENQUIL"

    // 100-199: the browser, the editor, the find bar, the Options dialog and start-up.

    // 200-299: keeping the user's work: questions, deletes, encodings, settings, drafts.
    kIniValueNotHeldString = 200,  // a value with both quote kinds that the INI cannot hold
    kIniKeptAsString = 201,        // the unreadable settings file was kept under another name
    kIniUnreadableString = 202,    // start-up: a settings file did not load
    kIniRejectedLineString = 203,  // ... because of a line (its number follows)
    kIniTooLargeString = 204,      // ... because it is too long
    kIniNotAFileString = 205,      // ... because it is not a regular file

    // 300-399: the desktop's keyboard, mouse and screen.

    // 400-499: changes from other programs, other notes folders, files from the desktop.

    // 500-599: search results.
};
