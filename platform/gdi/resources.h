// The program's resource table, for the platform's parts that draw or load from it.
#pragma once

#include "platform/api/shell.h"

namespace platform {

// The entry of the given type and name (MAKEINTRESOURCEW number), or nullptr.
const ResourceEntry* findResourceEntry(LPCWSTR type, LPCWSTR name);

// The picture behind an icon handle from LoadIconW, or nullptr.
const PictureResource* pictureOfIcon(HICON icon);

// Draws a picture scaled into the rectangle; transparent pixels leave what is below.
void drawPicture(HDC hdc, const PictureResource& picture, const RECT& into);

void resetResources();

}  // namespace platform
