// Built-in controls: edit, button, static, combo box, tab control, tree view, list view, image
// lists.
#pragma once

#include "platform/api/types.h"
