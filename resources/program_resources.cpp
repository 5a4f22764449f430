#include "resources/program_resources.h"

#include "resources/resource_ids.h"

namespace {
const StringResource kTitle{u"Brenquil"};
const StringResource kClassName{u"BRENQUIL"};

const ACCEL kAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'A', kCmdAbout},
    {FVIRTKEY | FCONTROL, 'Q', kCmdExit},
};
const AcceleratorResource kAcceleratorResource{kAccelerators, 2};

const ResourceEntry* entries() {
    static const ResourceEntry table[] = {
        {RT_STRING, kTitleString, &kTitle},
        {RT_STRING, kClassNameString, &kClassName},
        {RT_ACCELERATOR, kAcceleratorTable, &kAcceleratorResource},
        {RT_GROUP_ICON, kAboutIcon, &aboutIconPicture()},
        {RT_GROUP_ICON, kProgramIcon, &programIconPicture()},
        {RT_MENU, kBrowserMenu, &kBrowserMenuTemplate},
        {RT_MENU, kEditorMenu, &kEditorMenuTemplate},
        {RT_DIALOG, kAboutDialog, &kAboutDialogTemplate},
        {RT_DIALOG, kOptionsDialog, &kOptionsDialogTemplate},
        {RT_BITMAP, kFolderBitmap, &folderBitmap()},
        {RT_BITMAP, kNotePadBitmap, &notePadBitmap()},
    };
    return table;
}
}  // namespace

const ResourceTable& programResources() {
    static const ResourceTable table{entries(), 11};
    return table;
}
