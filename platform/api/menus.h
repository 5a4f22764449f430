// Menus, popup menus and the soft-key menu bar.
#pragma once

#include "platform/api/types.h"
