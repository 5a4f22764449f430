// The whole platform API: the only header the program's own code includes.
#pragma once

#include "platform/api/controls.h"
#include "platform/api/entry.h"
#include "platform/api/gdi.h"
#include "platform/api/messages.h"
#include "platform/api/shell.h"
#include "platform/api/system.h"
#include "platform/api/types.h"
#include "platform/api/window.h"
