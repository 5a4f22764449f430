/*
 * Gathers the program's strings, accelerators, icons, menus, dialogs and bitmaps into one table,
 * in which a type and a number together name a resource. The class name string and the accelerator
 * table can therefore both be number 2.
 */
#include "resources/program_resources.h"

#include <iterator>

#include "resources/resource_ids.h"

namespace {
const StringResource kTitle{u"Brenquil"};
const StringResource kClassName{u"BRENQUIL"};

// With FVIRTKEY the letter is a virtual-key code, which for letters is the capital's ASCII value,
// so these must stay capitals.
const ACCEL kAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'A', kCmdAbout},
    {FVIRTKEY | FCONTROL, 'Q', kCmdExit},
};
// The count is written by hand and must follow the number of rows in kAccelerators.
const AcceleratorResource kAcceleratorResource{kAccelerators, 2};
}  // namespace

const ResourceTable& programResources() {
    // Made at first use, after the pictures it points to.
    static const ResourceEntry entries[] = {
        {RT_STRING, kTitleString, &kTitle},
        {RT_STRING, kClassNameString, &kClassName},
        {RT_ACCELERATOR, kAcceleratorTable, &kAcceleratorResource},
        {RT_GROUP_ICON, kAboutIcon, &aboutIconPicture()},
        {RT_GROUP_ICON, kProgramIcon, &programIconPicture()},
        {RT_MENU, kBrowserMenu, &kBrowserMenuTemplate},
        {RT_MENU, kEditorMenu, &kEditorMenuTemplate},
        {RT_DIALOG, kAboutDialog, &kAboutDialogTemplate},
        {RT_DIALOG, kOptionsDialog, &kOptionsDialogTemplate},
        {RT_DIALOG, kFindDialog, &kFindDialogTemplate},
        {RT_BITMAP, kFolderBitmap, &folderBitmap()},
        {RT_BITMAP, kNotePadBitmap, &notePadBitmap()},
    };
    static const ResourceTable table{entries, static_cast<int>(std::size(entries))};
    return table;
}
