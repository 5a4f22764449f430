/*
 * Turns the program's argument words into a CommandLine, or into the text of the first problem
 * met, and holds the usage and help texts. parseCommandLine walks the words in order: names become
 * operands, setFlag takes the options without a value, and takesValue lets the others through to
 * setValue, which checks and stores them. Screen sizes and clock times go through parseScreenSize
 * and parseClock, which give nullopt for what they refuse. resolveDeviceRoot works on the finished
 * CommandLine and falls back to the environment when no root was given.
 */
#include "platform/backend/command_line.h"

#include <cstdio>
#include <cstdlib>

#include "platform/backend/script.h"

namespace platform {

// Splits at the first lower-case x, so "240x320" gives 240 and 320, while "240X320" has no
// separator and is refused. Both sides must lie from 64 to 8192, ends included.
std::optional<std::pair<int, int>> parseScreenSize(const std::string& text) {
    auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto w = parseInt(text.substr(0, x));
    auto h = parseInt(text.substr(x + 1));
    // The tests for a missing number come first, since the range tests dereference w and h.
    if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192) return std::nullopt;
    return std::make_pair(*w, *h);
}

namespace {

// Days from 1970-01-01 to the civil date, valid for the proleptic Gregorian calendar.
std::int64_t daysFromCivil(int y, int m, int d) {
    // January and February count as the last months of the year before, which puts the leap day at
    // the end of the shifted year: 2000-02-29 is computed with y = 1999.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted by 399 to round down: -1
    // gives era -1, not 0. This keeps yoe within 0 to 399.
    int era = (y >= 0 ? y : y - 399) / 400;
    int yoe = y - era * 400;
    // The day of the year counted from 1 March: 1 March gives 0, and 1 January, ten months on,
    // gives (153 * 10 + 2) / 5 = 306.
    int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 1970-01-01, era 4 and yoe 369 give doe 135080, and 584388 + 135080 - 719468 = 0.
    return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

bool leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
}  // namespace

// Gives the seconds from 1970-01-01T00:00:00 with no time zone applied; earlier times are
// negative.
std::optional<std::int64_t> parseClock(const std::string& t) {
    int y, mo, d, h, mi, s;
    char tail;
    // The scan widths are only upper limits, so the length test refuses short forms such as
    // "2024-1-2T3:4:5". The tail catches a short field made up to 19 characters by a trailing one,
    // as in "2024-1-02T03:04:05x", where sscanf gives 7.
    if (t.size() != 19 ||
        sscanf(t.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) {
        return std::nullopt;
    }
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes days on the next line.
    if (y < 1601 || y > 9999 || mo < 1 || mo > 12 || d < 1) return std::nullopt;
    if (d > days[mo - 1] + (mo == 2 && leap(y) ? 1 : 0)) return std::nullopt;
    // The negative tests are needed because %2d also reads a sign: "T-1:00:00" scans as hour -1.
    if (h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return std::nullopt;
    // daysFromCivil gives 64 bits, so the product does not overflow even for the year 9999.
    // 1970-01-02T00:00:01 gives 86401.
    return daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

const char* usageText() {
    return "usage: brenquil [--root DIR] [--memos DIR] [--screen WxH] [--dpi N] [--zoom N]\n"
           "                [--headless] [--script FILE|-] [--clock YYYY-MM-DDThh:mm:ss]\n"
           "                [--version] [--help] [--] [DIR | MEMO.txt]\n";
}

// The option names, ranges and root defaults are written out by hand here, so a change in
// setValue, setFlag or resolveDeviceRoot needs the same change in this text.
const char* helpText() {
    return "Brenquil keeps plain-text memos in a folder tree and shows them rendered.\n"
           "\n"
           "  --root DIR       the device root: the folder that holds the memos (My Documents/),\n"
           "                   the settings (Program Files/Brenquil/Brenquil.ini) and the\n"
           "                   registry (.registry). Default: $BRENQUIL_ROOT, else\n"
           "                   $XDG_DATA_HOME/brenquil, else ~/.local/share/brenquil\n"
           "  --memos DIR      an existing notes folder, used as it is as the memo root; the\n"
           "                   settings, registry and drafts stay in the device root. It may\n"
           "                   neither hold the device root nor lie inside it\n"
           "  --screen WxH     the device screen in pixels (default 480x640; 240x320 is the\n"
           "                   smallest device)\n"
           "  --dpi N          the device's pixels per inch, 48 to 480 (default 192)\n"
           "  --zoom N         desktop pixels per device pixel, 1 to 8 (default: the\n"
           "                   desktop's scale); Ctrl+plus, Ctrl+minus and Ctrl+0 change it\n"
           "  --headless       run without a window, on a virtual clock (needs --script)\n"
           "  --script FILE    drive the program with the commands in FILE (- for standard\n"
           "                   input); implies --headless\n"
           "  --clock TIME     the device's clock at start, YYYY-MM-DDThh:mm:ss\n"
           "  -v, -V, --version  print the version and end\n"
           "  -h, --help       print this help and end\n"
           "  --               ends the options: the words after it are names\n"
           "  DIR              as --memos DIR\n"
           "  MEMO.txt         open that memo (a name ending in .txt or .bq); a memo outside\n"
           "                   the memo root makes its folder the memo root for this run\n"
           "Each option with a value also takes it as --option=VALUE.\n"
           "\n"
           "A script has one command a line; a line starting with # is a comment. X Y are\n"
           "device pixels from the screen's top left; MS are milliseconds.\n"
           "  tap X Y          touch and lift the stylus;  dtap X Y   two taps\n"
           "  down X Y         touch;  move X Y   drag to;  up X Y   lift\n"
           "  rtap X Y         a right click;  wheel X Y N   turn the wheel N notches (up > 0)\n"
           "  resize WxH       give the device screen a new size, as the window's resize does\n"
           "  key NAME...      press keys: Enter Tab Escape Back Delete Up Down Left Right\n"
           "                   Home End PageUp PageDown Insert F1 to F12 Space plus minus or a\n"
           "                   character, each led by Ctrl+ or Shift+ as wanted (Ctrl+S)\n"
           "  type TEXT        type the rest of the line\n"
           "  compose TEXT     show TEXT as an input method's preedit;  commit   commit it\n"
           "  softkey 1|2      press the left or right soft key\n"
           "  menu A>B         choose the item B of menu A, as File>New folder\n"
           "  wait MS          run the virtual clock, with the timers that fall due\n"
           "  idle MS          wait in real time, answering other instances\n"
           "  close            close the front window (the desktop's close button)\n"
           "  shot FILE        save the device screen as a PNG\n"
           "  dump             print one JSON line per window, front first\n"
           "  clip TEXT        put TEXT on the clipboard;  clip?   print it as JSON\n"
           "The program ends with the script (exit 0), or at its first failing line (exit 2).\n"
           "\n"
           "Keys in the window (browser; editor where it differs):\n"
           "  F1, F2           the left and the right soft key\n"
           "  Ctrl+S           save the memo (editor)\n"
           "  Ctrl+F           the find bar;  F3, Shift+F3   find the next, the previous\n"
           "  Ctrl+Shift+F     Find all: every memo that matches (browser)\n"
           "  Ctrl+N           a new memo, opened (the editor first asks as Close does)\n"
           "  Ctrl+W           close the memo (editor; nothing in the browser)\n"
           "  Escape           close a menu or a dialog, leave the find bar\n"
           "  Tab, Shift+Tab   the next, the previous pane: tree, list, preview (or Find all's\n"
           "                   list), find bar\n"
           "  Delete           delete the folder or memo selected, with its question\n"
           "  Ctrl+A           About; in a text box, select all\n"
           "  Ctrl+Z           undo a step;  Ctrl+Y, Ctrl+Shift+Z   go forward again\n"
           "  Ctrl+plus, Ctrl+minus, Ctrl+0   zoom in, out, back to the starting zoom\n"
           "  Ctrl+Q           exit\n"
           "  right click      as a tap and hold there: the editor's Edit menu at the point\n"
           "  wheel            scroll the pane under the pointer\n"
           "  middle click     paste the primary selection into a text box\n"
           "\n"
           "Memos and folders that other programs (a sync tool, an editor) create, rename,\n"
           "change or delete in the memo root are shown as they happen; the program's own\n"
           "saves are not taken for them. An open memo whose file changes is read again; with\n"
           "unsaved changes, or when its file goes, the editor says so and keeps the text.\n"
           "\n"
           "A second start on the same root brings the running program to the front, hands it\n"
           "the memo it names, and ends.\n";
}

namespace {
// Each name here needs its own branch in setValue, whose last branch reads whatever is left as a
// clock time.
bool takesValue(const std::string& option) {
    for (const char* name :
         {"--root", "--memos", "--screen", "--dpi", "--zoom", "--script", "--clock"}) {
        if (option == name) return true;
    }
    return false;
}

// Sets the option's value; a reason when the value is refused.
std::optional<std::string> setValue(CommandLine& c, const std::string& option,
                                    const std::string& v) {
    if (option == "--root") {
        // Strings are stored unchecked, and a repeated option overwrites the earlier value. An
        // empty one, from "--root=", counts as not given in resolveDeviceRoot.
        c.root = v;
    } else if (option == "--memos") {
        c.memos = v;
    } else if (option == "--script") {
        c.script = v;
    } else if (option == "--screen") {
        auto size = parseScreenSize(v);
        if (!size) return "--screen needs WxH, such as 240x320";
        c.width = size->first;
        c.height = size->second;
    } else if (option == "--dpi") {
        auto n = parseInt(v);
        if (!n || *n < 48 || *n > 480) return "--dpi needs a number from 48 to 480";
        c.dpi = *n;
    } else if (option == "--zoom") {
        auto n = parseInt(v);
        if (!n || *n < 1 || *n > 8) return "--zoom needs a number from 1 to 8";
        c.zoom = *n;
    } else {
        auto t = parseClock(v);
        if (!t) return "--clock needs YYYY-MM-DDThh:mm:ss";
        c.clock = t;
    }
    return std::nullopt;
}

// Compares the whole word and leaves c untouched when it gives false, so the caller can go on to
// the options with values. "--headless=1" is therefore no flag, and ends as an unknown option.
bool setFlag(CommandLine& c, const std::string& a) {
    if (a == "--headless") {
        c.headless = true;
    } else if (a == "--version" || a == "-v" || a == "-V") {
        c.version = true;
    } else if (a == "--help" || a == "-h") {
        c.help = true;
    } else {
        return false;
    }
    return true;
}
}  // namespace

// The words must not include the program's own name, as the first is read like the rest. The first
// problem ends the parse, and the partly filled CommandLine is dropped.
std::variant<CommandLine, std::string> parseCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    bool options = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A word that is no option names a notes folder or a memo file; which, start-up tells.
        if (!options || a == "-" || a.empty() || a[0] != '-') {
            // A lone "-" and an empty word land here too, as does every word after "--", so a memo
            // named "-a.txt" can be given.
            c.operands.push_back(a);
            continue;
        }
        if (a == "--") {
            options = false;
            continue;
        }
        if (setFlag(c, a)) continue;
        size_t equals = a.find('=');
        // Without an equals sign, equals is npos and substr takes the whole word.
        std::string option = a.substr(0, equals);
        if (!takesValue(option)) return "unknown option: " + option;
        std::string value;
        if (equals != std::string::npos) {
            // Only the first equals sign splits, so "--root=/a=b" gives the value "/a=b".
            value = a.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next word is taken whatever it looks like, which lets "--script -" work; the
            // increment keeps the loop from reading it again as an operand or option.
            value = args[++i];
        } else {
            return option + " needs a value";
        }
        if (auto problem = setValue(c, option, value)) return *problem;
    }
    // Headless, only a script gives input: without one the program would wait for ever.
    if (c.headless && c.script.empty() && !c.help && !c.version)
        return "--headless needs --script FILE (headless, nothing else gives it input)";
    // The headless test waits until the loop is done, so --script may come before or after
    // --headless.
    return c;
}

// Only composes a path; it neither creates the folder nor checks that it exists.
std::string resolveDeviceRoot(const CommandLine& line) {
    if (!line.root.empty()) return line.root;
    // A variable set to an empty string counts as unset. Unlike XDG_DATA_HOME, this one may be
    // relative.
    if (const char* env = getenv("BRENQUIL_ROOT"); env && *env) return env;
    // A relative one is to be ignored, as the base-directory rules say.
    if (const char* xdg = getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/brenquil";
    // With HOME unset or empty, the root falls under the current working directory.
    const char* home = getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/brenquil";
}

}  // namespace platform
