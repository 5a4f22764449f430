// System services: device files, text streams, registry, clipboard, clock and strings.
#pragma once

#include "platform/api/types.h"
