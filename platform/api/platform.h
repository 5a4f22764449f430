// The whole platform API: the only header the program's own code includes.
#pragma once

#include "platform/api/clipboard.h"
#include "platform/api/controls.h"
#include "platform/api/entry.h"
#include "platform/api/files.h"
#include "platform/api/gdi.h"
#include "platform/api/imm.h"
#include "platform/api/menus.h"
#include "platform/api/message_box.h"
#include "platform/api/messages.h"
#include "platform/api/shell.h"
#include "platform/api/system.h"
#include "platform/api/types.h"
#include "platform/api/window.h"
