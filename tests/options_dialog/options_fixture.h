// The Options dialog opened through its one routine over a main window like the program's, in
// a device root of its own with a new device's INI file, and driven by script.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "config/settings.h"
#include "tests/support/platform_test.h"

namespace options_test {

inline constexpr char16_t kIniPath[] = u"\\Program Files\\Brenquil\\Brenquil.ini";
inline constexpr char kIniHostPath[] = "Program Files/Brenquil/Brenquil.ini";

// One line of a dump.
struct Shown {
    int hwnd = 0;
    int parent = 0;
    std::string cls;
    int id = 0;
    std::string text;
    RECT rect{};
    bool visible = false;
    bool enabled = false;
    std::string line;
};
std::vector<Shown> parseDump(const std::string& out);
// The dumps that one script printed, split at each dump's first window.
std::vector<std::vector<Shown>> dumpsOf(const std::string& out);
// The dialog's own controls in a dump, by id.
std::map<int, Shown> dialogControls(const std::vector<Shown>& dump);
// The screen rectangles of a tab control's tabs, from its dump line.
std::vector<RECT> tabRectsOf(const std::string& line);
std::string centerOf(const RECT& r);

class OptionsFixture : public testing_support::PlatformTest {
  protected:
    platform::SessionOptions sessionOptions() const override;
    void SetUp() override;
    void TearDown() override;

    // Opens the dialog with showOptionsDialog as a menu command would, runs the script while it
    // is up and gives what the script printed.
    std::string run(const std::string& script);
    std::string hostOf(const std::string& relative) const;
    std::string iniBytes() const;

    // Script lines, at the places the dialog showed its pieces.
    std::string tapTab(int tab) const;
    std::string tapOk() const;                            // the OK in the top bar
    std::string answer(const std::string& button) const;  // of the save question
    std::string retype(int id, const std::string& text) const;
    std::string chooseLevel(int level) const;

    Settings settings;
    HWND main = nullptr;
    int openings = 0;
    bool saved = false;
    std::string root;
    std::map<int, Shown> controls;  // as the dialog first shows them
    std::vector<RECT> tabRects;
    RECT okButton{};
    std::map<std::string, RECT> answers;
    RECT levelList{};
};

}  // namespace options_test
