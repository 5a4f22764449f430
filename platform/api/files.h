// Device files and folders, wide-character text streams, local time and string comparison.
#pragma once

#include "platform/api/types.h"
