// The identifiers of the program's child windows, by which the mode windows route messages.
#pragma once

enum ControlId : int {
    kModeEditorId = 500,
    kModeBrowserId = 501,
    kEditControlId = 502,
    kFolderTreeId = 503,
    kFileListId = 504,
    kMemoViewerId = 505,
};
