// The numbers of the program's resources and menu commands.
#pragma once

enum ResourceId : int {
    kAcceleratorTable = 2,
    kAboutIcon = 101,
    kBrowserMenu = 102,
    kAboutDialog = 105,
    kEditorMenu = 132,
    kFolderBitmap = 135,
    kNotePadBitmap = 140,
    kOptionsDialog = 143,
    kFindDialog = 144,
    kProgramIcon = 149,
};

// The controls of the find bar's dialog.
enum FindBarControlId : int {
    kFindTextId = 1007,
    kFindCaseId = 1008,  // shown and read only for the browser's Find all
    kFindNextId = 1009,
    kFindPrevId = 1010,
    kFindCancelId = 1011,
};

enum CommandId : int {
    // The browser's menu
    kCmdNewFolder = 32867,
    kCmdNewFile = 32863,
    kCmdQuickNewFile = 32910,
    kCmdOpenFile = 32864,
    kCmdBrowserFind = 32871,
    kCmdBrowserFindNext = 32872,
    kCmdBrowserFindPrev = 32873,
    kCmdBrowserFindAll = 32914,  // the list of every memo that matches
    kCmdBrowserCopy = 32883,
    kCmdBrowserCut = 32884,
    kCmdBrowserPaste = 32885,
    kCmdDelete = 32886,
    kCmdRename = 32887,
    kCmdRefresh = 32908,
    kCmdBrowserOption = 32874,
    kCmdBrowserUnlisted = 32875,  // in no menu; the browser takes it and does nothing
    // The editor's menu
    kCmdSmart = 32891,
    kCmdSave = 32827,
    kCmdClose = 32830,
    kCmdSaveClose = 32889,
    kCmdUndo = 32820,
    kCmdCut = 32822,
    kCmdCopy = 32821,
    kCmdPaste = 32823,
    kCmdEditDelete = 32838,
    kCmdInsertDate = 32895,
    kCmdInsertTime = 32896,
    kCmdInsertMacro1 = 32842,  // to 32846
    kCmdSaveMacro1 = 32902,    // to 32906
    kCmdFind = 32824,
    kCmdFindNext = 32825,
    kCmdFindPrev = 32826,
    kCmdEditorOption = 32913,
    kCmdEditorExit = 32841,
    // Both, handled by the main window
    kCmdExit = 40000,
    kCmdAbout = 40002,
};
