// The program's resources: one table, registered with the platform at entry.
#pragma once

#include "platform/api/shell.h"

const ResourceTable& programResources();

// The parts of the table, each in its own file.
extern const MenuTemplate kBrowserMenuTemplate;
extern const MenuTemplate kEditorMenuTemplate;
extern const DialogTemplate kAboutDialogTemplate;
extern const DialogTemplate kOptionsDialogTemplate;
extern const DialogTemplate kFindDialogTemplate;
const PictureResource& programIconPicture();
const PictureResource& aboutIconPicture();
const BitmapResource& folderBitmap();
const BitmapResource& notePadBitmap();
