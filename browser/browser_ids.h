// The identifiers of the browser's own child windows: its mode window and two of its panes (the
// preview's is the frame's, as the editor shows it too).
#pragma once

enum BrowserControlId : int {
    kModeBrowserId = 501,
    kFolderTreeId = 503,
    kFileListId = 504,
};
