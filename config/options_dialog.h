// The Options dialog: four tabs that show part of the settings and, on OK
// answered Yes, write them into the record and the INI file.
#pragma once

#include <cstdint>
#include <vector>

#include "config/option_values.h"
#include "platform/api/platform.h"
#include "resources/options_ids.h"

// Opens the Options dialog, modal and owned by the main window, on an OptionsDialog of its
// own; both modes' "Option" commands call this. Returns when the dialog ends: true when the
// settings were saved (the date and time formats, heading colours and indents apply at once).
bool showOptionsDialog(HINSTANCE instance, HWND mainWindow, Settings& settings);

class OptionsDialog {
  public:
    // Current level before the Fonts tab is first shown.
    static constexpr std::uint8_t kFontsNotShown = 10;

    // Runs the Options dialog of the instance's resources over the main window, starting afresh
    // from the settings; gives true when they were saved.
    bool show(HINSTANCE instance, HWND mainWindow, Settings& settings);

  private:
    static INT_PTR CALLBACK procedure(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR onInitDialog(HWND dialog);
    INT_PTR onNotify(const NMHDR* header);
    INT_PTR onCommand(WORD id, WORD code);
    void initialise();
    void placeTabs();
    void fillBoxes(const config::OptionValues& values);
    void fillLevels(const config::OptionValues& values);
    void switchTabs();
    void changeLevel();
    void confirmAndSave();

    void showTab(int tab);
    void showLevel(int level);
    void takeLevel(int level);
    config::OptionValues valuesOfBoxes() const;
    bool save();

    Settings* settings_ = nullptr;
    HWND dialog_ = nullptr;
    HWND tabControl_ = nullptr;
    std::vector<HWND> tabs_[kOptionsTabCount];  // the controls of each tab
    HWND levelBox_ = nullptr;
    HWND sizeBox_ = nullptr;
    HWND boldBox_ = nullptr;
    HWND italicBox_ = nullptr;
    HWND backgroundBox_ = nullptr;
    HWND textColourBox_ = nullptr;

    std::uint8_t currentLevel_ = kFontsNotShown;
    config::FontLevel levels_[config::kFontLevelCount];  // size, colours, bold, italic per level
};
