/*
 * Runs the modal Options dialog on a working copy of the settings. The window procedure finds its
 * object through a pointer stored in the window, and the handlers fill the boxes, switch tabs and
 * ask before saving. The text and indent boxes keep their own contents and are read only when
 * saving. The six font levels share one set of boxes, so levels_ holds their values while the
 * boxes hold the level on view; the boxes must be taken into levels_ before another level is shown
 * or the save is made. The settings change only through saveOptions.
 */
#include "config/options_dialog.h"

#include <string>

#include "config/ini_problem_text.h"
#include "config/settings.h"
#include "config/text_field.h"
#include "resources/program_strings.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"

using namespace config;

namespace {
const char16_t* const kTabNames[kOptionsTabCount] = {u"General", u"Macros", u"Fonts", u"etc."};
const char16_t* const kLevelNames[kFontLevelCount] = {u"Heading 1", u"Heading 2", u"Heading 3",
                                                      u"Heading 4", u"Heading 5", u"Normal"};
constexpr int kFontsTab = 2;
constexpr char16_t kCaption[] = u"Configuration";

// The box's text, read with at most `most` characters and no half of a surrogate pair.
std::u16string textOf(HWND box, size_t most) {
    int length = GetWindowTextLengthW(box);
    // One unit more for the terminator, which the resize then drops along with anything not
    // copied.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(box, text.data(), length + 1)));
    return std::u16string(cutText(text, most));
}

void setText(HWND box, const std::u16string& text) {
    SetWindowTextW(box, text.c_str());
}

bool isChecked(HWND box) {
    return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void setChecked(HWND box, BOOL checked) {
    SendMessageW(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void insertTab(HWND tabs, int at, const char16_t* name) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // The structure wants a writable pointer, but inserting a tab only reads the text.
    item.pszText = const_cast<LPWSTR>(name);
    SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
}

int selectedLevel(HWND levelBox) {
    return static_cast<int>(SendMessageW(levelBox, CB_GETCURSEL, 0, 0));
}

bool isLevel(int level) {
    return level >= 0 && level < kFontLevelCount;
}
}  // namespace

// While the modal dialog runs, its disabled owner cannot ask for a second one.
bool showOptionsDialog(HINSTANCE instance, HWND mainWindow, Settings& settings) {
    OptionsDialog dialog;
    return dialog.show(instance, mainWindow, settings);
}

bool OptionsDialog::show(HINSTANCE instance, HWND mainWindow, Settings& settings) {
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(kOptionsDialog), RT_DIALOG);
    auto* dialogTemplate =
        static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(instance, found)));
    if (!dialogTemplate) return false;
    settings_ = &settings;
    INT_PTR result = DialogBoxIndirectParamW(instance, dialogTemplate, mainWindow, procedure,
                                             reinterpret_cast<LPARAM>(this));
    // The window is gone once the modal call returns.
    dialog_ = nullptr;
    // Closing gives IDCANCEL and a No gives IDNO, so only a finished save counts as true.
    return result == IDOK;
}

INT_PTR CALLBACK OptionsDialog::procedure(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    // WM_INITDIALOG brings the object given to DialogBoxIndirectParamW. Messages that arrive
    // earlier, such as WM_SETFONT, find no pointer yet and go to the default handling.
    if (msg == WM_INITDIALOG) SetWindowLongW(dialog, DWL_USER, lParam);
    auto* self = reinterpret_cast<OptionsDialog*>(GetWindowLongW(dialog, DWL_USER));
    if (!self) return FALSE;
    switch (msg) {
        case WM_INITDIALOG:
            return self->onInitDialog(dialog);
        case WM_NOTIFY:
            return self->onNotify(reinterpret_cast<const NMHDR*>(lParam));
        case WM_COMMAND:
            return self->onCommand(LOWORD(wParam), HIWORD(wParam));
        case WM_CLOSE:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
    }
    return FALSE;
}

INT_PTR OptionsDialog::onNotify(const NMHDR* header) {
    if (header && header->hwndFrom == tabControl_ &&
        header->code == static_cast<UINT>(TCN_SELCHANGE))
        switchTabs();
    return 0;
}

INT_PTR OptionsDialog::onCommand(WORD id, WORD code) {
    if (id == IDOK) confirmAndSave();
    if (id == kOptLevel && code == CBN_SELCHANGE) changeLevel();
    return 0;
}

INT_PTR OptionsDialog::onInitDialog(HWND dialog) {
    dialog_ = dialog;
    SetWindowTextW(dialog, u"Options");
    initialise();
    SHINITDLGINFO info{};
    info.dwMask = SHIDIM_FLAGS;
    info.hDlg = dialog;
    info.dwFlags = SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN | SHIDIF_EMPTYMENU;
    SHInitDialog(&info);
    return TRUE;
}

void OptionsDialog::initialise() {
    OptionValues values = optionValuesOf(*settings_);
    placeTabs();
    fillBoxes(values);
    fillLevels(values);
    for (int tab = 0; tab < kOptionsTabCount; ++tab) {
        tabs_[tab].clear();
        for (int id : kOptionsTabControls[tab]) {
            // An id of 0 names no control and is passed over.
            if (id) tabs_[tab].push_back(GetDlgItem(dialog_, id));
        }
    }
    // Comes after the lists are filled, since showTab hides the other tabs' controls by walking
    // them.
    showTab(0);
}

// The tab control covers the main window's whole size, under every other control.
void OptionsDialog::placeTabs() {
    tabControl_ = GetDlgItem(dialog_, kOptTabs);
    RECT main{};
    GetWindowRect(GetParent(dialog_), &main);
    SetWindowPos(tabControl_, HWND_BOTTOM, 0, 0, main.right - main.left, main.bottom - main.top,
                 SWP_NOACTIVATE);
    for (int tab = 0; tab < kOptionsTabCount; ++tab) insertTab(tabControl_, tab, kTabNames[tab]);
}

void OptionsDialog::fillBoxes(const OptionValues& values) {
    visitTextOptions(*settings_, [&](int index, int box, const auto&, auto&) {
        setText(GetDlgItem(dialog_, box), values.texts[index]);
    });
    for (int i = 0; i < kIndentOptionCount; ++i)
        setText(GetDlgItem(dialog_, kIndentOptions[i].box), decimalText(values.indents[i]));
}

// The level list, each level's values, and level 0 in the Fonts boxes as loaded.
void OptionsDialog::fillLevels(const OptionValues& values) {
    levelBox_ = GetDlgItem(dialog_, kOptLevel);
    sizeBox_ = GetDlgItem(dialog_, kOptSize);
    boldBox_ = GetDlgItem(dialog_, kOptBold);
    italicBox_ = GetDlgItem(dialog_, kOptItalic);
    backgroundBox_ = GetDlgItem(dialog_, kOptBackground);
    textColourBox_ = GetDlgItem(dialog_, kOptTextColour);
    SendMessageW(levelBox_, CB_RESETCONTENT, 0, 0);
    for (const char16_t* name : kLevelNames)
        SendMessageW(levelBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    for (int level = 0; level < kFontLevelCount; ++level) levels_[level] = values.levels[level];
    SendMessageW(levelBox_, CB_SETCURSEL, 0, 0);
    // The boxes are filled even though the Fonts tab is hidden, because save reads them back into
    // the selected level; left empty, they would turn level 0 into zeros.
    showLevel(0);
    currentLevel_ = kFontsNotShown;
}

void OptionsDialog::switchTabs() {
    int tab = static_cast<int>(SendMessageW(tabControl_, TCM_GETCURSEL, 0, 0));
    if (tab < 0 || tab >= kOptionsTabCount) return;
    showTab(tab);
    // The first visit to the Fonts tab finds currentLevel_ at 10 and starts at level 0; a later
    // visit finds 0 to 5 and leaves the boxes, with any typed text, alone.
    if (tab != kFontsTab || currentLevel_ < kFontLevelCount) return;
    currentLevel_ = 0;
    SendMessageW(levelBox_, CB_SETCURSEL, 0, 0);
    showLevel(0);
}

void OptionsDialog::changeLevel() {
    int level = selectedLevel(levelBox_);
    // With nothing selected the list gives CB_ERR (-1), which cannot index levels_.
    if (!isLevel(level)) return;
    if (level != currentLevel_) {
        // The old level is taken first, since showLevel overwrites the boxes: going from 1 to 5
        // stores the boxes in levels_[1], then shows levels_[5]. The starting value 10 names no
        // level, so nothing is taken then.
        if (isLevel(currentLevel_)) takeLevel(currentLevel_);
        showLevel(level);
    }
    // "Normal" is saved with neither bold nor italic, so both check boxes are disabled for it.
    BOOL heading = level != kNormalLevel;
    EnableWindow(boldBox_, heading);
    EnableWindow(italicBox_, heading);
    currentLevel_ = static_cast<std::uint8_t>(level);
}

void OptionsDialog::confirmAndSave() {
    std::u16string question(programString(kOptionsSaveQuestionString));
    int answer = MessageBoxW(dialog_, question.c_str(), kCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
    // No closes the dialog and drops the edits; Cancel falls through to the next test and leaves
    // the dialog open with them.
    if (answer == IDNO) {
        EndDialog(dialog_, IDNO);
        return;
    }
    if (answer != IDYES || !save()) return;
    // A save clears this name before it writes, so it is set here only when this save moved an
    // unreadable file aside.
    if (!settings_->keptUnreadableAs().empty())
        MessageBoxW(dialog_, iniKeptText(settings_->keptUnreadableAs()).c_str(), u"Warning",
                    MB_OK | MB_ICONWARNING);
    std::u16string notice(programString(kOptionsSavedString));
    MessageBoxW(dialog_, notice.c_str(), kCaption, MB_OK | MB_ICONINFORMATION);
    EndDialog(dialog_, IDOK);
}

// Hides the controls of the other tabs before showing the tab's own.
void OptionsDialog::showTab(int tab) {
    for (int other = 0; other < kOptionsTabCount; ++other) {
        if (other == tab) continue;
        for (HWND control : tabs_[other]) ShowWindow(control, SW_HIDE);
    }
    // Showing last keeps a control visible even if it is listed under two tabs.
    for (HWND control : tabs_[tab]) ShowWindow(control, SW_SHOW);
}

void OptionsDialog::showLevel(int level) {
    const FontLevel& l = levels_[level];
    setText(sizeBox_, decimalText(l.size));
    setText(backgroundBox_, colourText(l.background));
    setText(textColourBox_, colourText(l.text));
    setChecked(boldBox_, l.bold);
    setChecked(italicBox_, l.italic);
}

// The boxes do not tell which level they show, so the caller must pass the right one; a number box
// without digits gives 0.
void OptionsDialog::takeLevel(int level) {
    FontLevel& l = levels_[level];
    l.size = byteOfText(textOf(sizeBox_, kNumberBoxMost));
    l.background = colourOfText(textOf(backgroundBox_, kColourBoxMost));
    l.text = colourOfText(textOf(textColourBox_, kColourBoxMost));
    l.bold = isChecked(boldBox_);
    l.italic = level != kNormalLevel && isChecked(italicBox_);
}

// The levels come from levels_ and not from the Fonts boxes, so takeLevel must have run before.
OptionValues OptionsDialog::valuesOfBoxes() const {
    OptionValues values;
    visitTextOptions(*settings_, [&](int index, int box, const auto&, auto&) {
        values.texts[index] = textOf(GetDlgItem(dialog_, box), kTextBoxMost);
    });
    for (int level = 0; level < kFontLevelCount; ++level) values.levels[level] = levels_[level];
    for (int i = 0; i < kIndentOptionCount; ++i)
        values.indents[i] =
            byteOfText(textOf(GetDlgItem(dialog_, kIndentOptions[i].box), kNumberBoxMost));
    return values;
}

// Takes the Fonts boxes into the level they show, then saves everything; on failure says why
// with a box of its own and leaves the dialog open.
bool OptionsDialog::save() {
    int level = selectedLevel(levelBox_);
    // The list's selection is used and not currentLevel_, which is still 10 when the Fonts tab was
    // never opened; the selection is then 0, and the boxes hold that level's loaded values.
    takeLevel(isLevel(level) ? level : 0);
    SaveOutcome outcome = saveOptions(valuesOfBoxes(), *settings_);
    if (outcome == SaveOutcome::Saved) return true;
    if (outcome == SaveOutcome::ValueNotHeld) {
        std::u16string refused(programString(kIniValueNotHeldString));
        MessageBoxW(dialog_, refused.c_str(), u"Warning", MB_OK | MB_ICONWARNING);
        return false;
    }
    // Only FolderTooLong and NotWritten are left here.
    std::u16string text(programString(outcome == SaveOutcome::FolderTooLong
                                          ? kOptionsFolderTooLongString
                                          : kOptionsNotSavedString));
    MessageBoxW(dialog_, text.c_str(), kCaption, MB_OK | MB_ICONERROR);
    return false;
}
