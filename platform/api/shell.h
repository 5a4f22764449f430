// Shell services: resources, dialogs, message boxes, menus and the soft-key bar.
#pragma once

#include "platform/api/types.h"
