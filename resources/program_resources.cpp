#include "resources/program_resources.h"

#include <iterator>
#include <vector>

#include "resources/program_strings.h"
#include "resources/resource_ids.h"

namespace {

// The editor's commands where a mode has its own: the browser answers those it has (Ctrl+N is
// its Quick new file) and passes on the rest. In a text box the box keeps Ctrl+A.
const ACCEL kAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'A', kCmdAbout},
    {FVIRTKEY | FCONTROL, 'Q', kCmdExit},
    {FVIRTKEY | FCONTROL, 'S', kCmdSave},
    {FVIRTKEY | FCONTROL | FSHIFT, 'F', kCmdBrowserFindAll},
    {FVIRTKEY | FCONTROL, 'F', kCmdFind},
    {FVIRTKEY, VK_F3, kCmdFindNext},
    {FVIRTKEY | FSHIFT, VK_F3, kCmdFindPrev},
    {FVIRTKEY | FCONTROL, 'N', kCmdQuickNewFile},
    {FVIRTKEY | FCONTROL, 'W', kCmdClose},
};
const AcceleratorResource kAcceleratorResource{kAccelerators,
                                               static_cast<int>(std::size(kAccelerators))};
}  // namespace

const ResourceTable& programResources() {
    // Made at first use, after the pictures it points to.
    static const std::vector<ResourceEntry> entries = [] {
        std::vector<ResourceEntry> all = {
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
        for (const ProgramString& s : programStrings())
            all.push_back({RT_STRING, static_cast<WORD>(s.id), &s.text});
        return all;
    }();
    static const ResourceTable table{entries.data(), static_cast<int>(entries.size())};
    return table;
}
