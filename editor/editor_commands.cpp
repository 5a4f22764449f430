// The commands of the editor menu, each id with its handler.
#include "editor/mode_editor.h"
#include "resources/resource_ids.h"

// Each row pairs an id with a lambda that gets the editor as its argument. A new command needs one
// row, with an id outside the two macro blocks, which are tried first.
const ModeEditor::Command ModeEditor::kCommands[] = {
    {kCmdSmart, [](ModeEditor& e) { e.views_.switchView(); }},
    {kCmdSave, [](ModeEditor& e) { e.session_.save(); }},
    {kCmdClose, [](ModeEditor& e) { e.leave(false); }},
    {kCmdSaveClose,
     [](ModeEditor& e) {
         // A save that failed or was declined keeps the editor open with its text.
         if (e.session_.save()) e.close();
     }},
    {kCmdUndo, [](ModeEditor& e) { e.editing_.undo(); }},
    {kCmdCut, [](ModeEditor& e) { e.editing_.cut(); }},
    {kCmdCopy, [](ModeEditor& e) { e.editing_.copy(); }},
    {kCmdPaste, [](ModeEditor& e) { e.editing_.paste(); }},
    {kCmdEditDelete, [](ModeEditor& e) { e.editing_.erase(); }},
    {kCmdInsertDate, [](ModeEditor& e) { e.editing_.insertDate(); }},
    {kCmdInsertTime, [](ModeEditor& e) { e.editing_.insertTime(); }},
    {kCmdFind, [](ModeEditor& e) { e.find_.showBar(); }},
    {kCmdFindNext, [](ModeEditor& e) { e.find_.findNext(); }},
    {kCmdFindPrev, [](ModeEditor& e) { e.find_.findPrev(); }},
    {kCmdEditorOption, [](ModeEditor& e) { e.openOptions(); }},
    {kCmdEditorExit, [](ModeEditor& e) { e.leave(true); }},
    {kCmdQuickNewFile, [](ModeEditor& e) { e.newMemo(); }},
};

// The notice goes at any command, known or not. Only the low word is the id; one found in neither
// the macro blocks nor the table does nothing more, and the result is still -1.
int ModeEditor::command(UINT, WPARAM wParam, LPARAM) {
    notice_.dismiss();
    int id = LOWORD(wParam);
    if (editing_.runMacroCommand(id)) return -1;
    for (const Command& entry : kCommands) {
        if (entry.id != id) continue;
        entry.run(*this);
        break;
    }
    return -1;
}
