// The identifiers of the child windows more than one mode knows, by which the mode windows route
// messages. Each mode names the windows only it holds.
#pragma once

enum ControlId : int {
    kModeEditorId = 500,
    kEditControlId = 502,
    kMemoViewerId = 505,
};
