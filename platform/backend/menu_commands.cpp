/*
 * Checks and runs the script commands that press a soft key or choose a menu item by its labels. A
 * path is split at '>' and walked through the menu records to a command id, which either ends the
 * open popup's tracking or is posted to the bar's owner. The checks look only at the script line,
 * and the run functions rely on them for well-formed arguments. An empty string means success
 * throughout; other text is the error message.
 */
#include "platform/backend/menu_commands.h"

#include <vector>

#include "platform/base/text.h"
#include "platform/core/input.h"
#include "platform/shell/menu.h"
#include "platform/shell/menu_bar.h"
#include "platform/shell/popup_menu.h"

namespace platform {

namespace {
std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Empty parts are kept so that menuPath can refuse them: "File> New" gives "File" and "New", while
// "File>" gives "File" and "".
std::vector<std::string> labelsOf(const std::string& path) {
    std::vector<std::string> labels;
    size_t start = 0;
    while (true) {
        size_t end = path.find('>', start);
        // For the last label end is npos, and substr cuts the oversized count down to what is
        // left.
        labels.push_back(trimmed(path.substr(start, end - start)));
        if (end == std::string::npos) return labels;
        start = end + 1;
    }
}

std::string quoted(const std::u16string& text) {
    return "\"" + toUtf8(text) + "\"";
}

std::string labelsIn(const MenuRecord& record) {
    std::string list;
    for (const MenuItem& item : record.items) {
        if (item.separator()) continue;
        if (!list.empty()) list += ", ";
        list += quoted(shownLabel(item.text));
    }
    return list;
}

// The first match wins. The pointer leads into the record's own items, so it must not be kept
// across a change to the menu.
const MenuItem* itemLabelled(const MenuRecord& record, const std::u16string& label) {
    for (const MenuItem& item : record.items) {
        if (!item.separator() && shownLabel(item.text) == label) return &item;
    }
    return nullptr;
}

// Walks the labels from menu; gives the command of the last one, or 0 with the problem.
UINT commandAt(HMENU menu, const std::vector<std::string>& labels, std::string& problem) {
    for (size_t i = 0; i < labels.size(); ++i) {
        MenuRecord* record = menuOf(menu);
        std::u16string label = fromUtf8(labels[i]);
        const MenuItem* item = record ? itemLabelled(*record, label) : nullptr;
        if (!item) {
            problem = "no item " + quoted(label) + (record ? " among " + labelsIn(*record) : "");
            return 0;
        }
        if (item->grayed()) {
            problem = quoted(label) + " is grayed";
            return 0;
        }
        bool last = i + 1 == labels.size();
        // Only the last label may name a command and all before it must open submenus, so a path
        // that stops early or goes on too long gets its own message.
        if (last && item->submenu) {
            problem = quoted(label) + " opens a submenu: name an item in it";
            return 0;
        }
        if (!last && !item->submenu) {
            problem = quoted(label) + " is a command, not a submenu";
            return 0;
        }
        if (last) return item->id;
        menu = item->submenu;
    }
    // Reached only with no labels at all, which labelsOf never gives and dropOpenKeyLabel never
    // leaves.
    return 0;
}
}  // namespace

std::string keyOneTwo(const ScriptLine& line) {
    if (line.args.size() != 1 || (line.args[0] != "1" && line.args[0] != "2"))
        return "softkey needs 1 or 2";
    return "";
}

std::string runSoft(const ScriptLine& line, ScriptContext&) {
    // While a menu is tracked, either number ends the tracking with 0 in place of a command, and
    // no soft key is pressed.
    if (isTracking()) {
        endTracking(0);
        return "";
    }
    if (!pressSoftKey(line.args[0] == "1" ? 1 : 2)) return "softkey: no soft key " + line.args[0];
    return "";
}

std::string menuPath(const ScriptLine& line) {
    if (trimmed(line.rest).empty()) return "menu needs labels such as File>New folder";
    for (const std::string& label : labelsOf(line.rest)) {
        if (label.empty()) return "menu: an empty label in " + line.rest;
    }
    return "";
}

// With a soft key's menu open, a path may still start with that key's label.
void dropOpenKeyLabel(std::vector<std::string>& labels) {
    MenuRecord* bar = menuOf(menuOfBar(activeMenuBar()));
    // A lone label is kept, since dropping it would leave nothing to choose.
    if (!bar || labels.size() < 2) return;
    const MenuItem* key = itemLabelled(*bar, fromUtf8(labels.front()));
    // The label goes only if its submenu is the very menu being tracked. With File's menu open,
    // File>New becomes New; otherwise File is looked up inside the popup.
    if (key && key->submenu == trackedMenu()) labels.erase(labels.begin());
}

// Chooses as a person would: in the popup that is open, else from the soft keys.
std::string runMenu(const ScriptLine& line, ScriptContext&) {
    std::vector<std::string> labels = labelsOf(line.rest);
    std::string problem;
    if (isTracking()) {
        dropOpenKeyLabel(labels);
        UINT command = commandAt(trackedMenu(), labels, problem);
        if (!command) return "menu: " + problem;
        endTracking(command);
        return "";
    }
    HWND bar = activeMenuBar();
    if (!bar) return "menu: no soft-key bar is shown";
    UINT command = commandAt(menuOfBar(bar), labels, problem);
    if (!command) return "menu: " + problem;
    // As the key that opens the menu would, the syllable being composed goes into the text.
    commitComposition();
    // The message is queued, so the owner handles it after this command has returned. The id
    // travels in the low word, and the zero high word marks it as coming from a menu.
    PostMessageW(ownerOfBar(bar), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
    return "";
}

}  // namespace platform
