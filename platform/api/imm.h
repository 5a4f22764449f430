// The input method's composition text.
#pragma once

#include "platform/api/types.h"
