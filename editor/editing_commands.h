// The editing commands: the clipboard, the inserts of date, time and macros, and Save macro.
#pragma once

#include <optional>
#include <string>

#include "config/settings.h"
#include "editor/edit_control.h"

class EditorSession;
class PatternExpander;

class EditingCommands {
  public:
    static constexpr int kInsertCapacity = 64;

    // The macros start as the settings hold them.
    void attach(const Settings& settings, EditControl& edit, EditorSession& session);
    // The expander of the inserts; the date, time and folder come from it.
    void setExpander(PatternExpander& expander) { expander_ = &expander; }

    void copy();
    void cut();
    void paste();
    void erase();
    void undo() { edit_->undo(); }
    void insertDate() { insertPattern(settings_->macroDate); }
    void insertTime() { insertPattern(settings_->macroTime); }
    // Insert macro and Save macro, whose ids run in two blocks of one a macro; false for any
    // other id.
    bool runMacroCommand(int id);

    const std::optional<std::u16string>& macro(int index) const { return macros_[index]; }

  private:
    void insertPattern(const WCHAR* pattern);
    void insertMacro(int index);
    void saveMacro(int index);

    const Settings* settings_ = nullptr;
    EditControl* edit_ = nullptr;
    EditorSession* session_ = nullptr;
    PatternExpander* expander_ = nullptr;
    std::optional<std::u16string> macros_[Settings::kMacroCount];
};
