#include "e2e/random_script.h"

#include "platform/api/menus.h"
#include "platform/api/shell.h"
#include "platform/base/text.h"
#include "resources/program_resources.h"

namespace random_input {

namespace {
// The device screen that every size in kScreens holds, so that no tap falls off it.
constexpr int kWidth = 240, kHeight = 320;
const char* const kScreens[] = {"240x320", "480x640", "480x800", "240x400"};
const char* const kNamedKeys[] = {
    "Enter", "Tab",    "Escape",   "Back",  "Delete", "Up",   "Down",  "Left", "Right", "Home",
    "End",   "PageUp", "PageDown", "Space", "Insert", "plus", "minus", "a",    "z",     "0",
    "x",     "c",      "v",        "s",     "f",      "n",    "w",     "q"};
const char* const kWords[] = {"apple", "memo", "[[link]]", "메모", "한글",
                              "café",  "😀",    "a b",      "\t",   "x;y=\"q\"",
                              "..",    "/",    "\\",       "*?",   "[Section]"};
// Keys that move, scroll, find or leave, and change no text.
const char* const kLookingKeys[] = {"Up",       "Down",   "Left", "Right", "Home", "End", "PageUp",
                                    "PageDown", "Escape", "F1",   "F2",    "F3",   "F5",  "F12"};
// Menu items that put text in or take it out.
const char* const kWritingItems[] = {"Cut", "Paste", "Delete", "Insert", "Undo", "macro"};

bool writesText(const std::string& path) {
    for (const char* item : kWritingItems)
        if (path.find(item) != std::string::npos) return true;
    return false;
}

// Jamo and syllables as an input method shows them while a syllable is composed.
const char* const kComposing[] = {"ㅎ", "하", "한", "ㄱ", "가", "각", "ㅁ", "메", "모", "ㅏ"};

void addPaths(const MenuItemTemplate* items, int count, const std::string& prefix,
              std::vector<std::string>& out) {
    for (int i = 0; i < count; ++i) {
        const MenuItemTemplate& item = items[i];
        if ((item.flags & MF_SEPARATOR) || !item.text) continue;
        std::string path = prefix + platform::toUtf8(item.text);
        if (item.flags & MF_POPUP)
            addPaths(item.children, item.childCount, path + ">", out);
        else
            out.push_back(path);
    }
}
}  // namespace

std::vector<std::string> allMenuPaths() {
    std::vector<std::string> paths;
    for (const MenuTemplate* bar : {&kBrowserMenuTemplate, &kEditorMenuTemplate})
        addPaths(bar->items, bar->itemCount, "", paths);
    return paths;
}

ScriptGenerator::ScriptGenerator(uint32_t seed, bool lookOnly)
    : random_(seed), lookOnly_(lookOnly), menuPaths_(allMenuPaths()) {
    if (!lookOnly) return;
    std::erase_if(menuPaths_, writesText);
}

int ScriptGenerator::below(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random_);
}

// A quarter of the taps go to the soft keys, where the menus open.
// A run that only looks taps above the soft keys: a tap there could choose Paste from a menu.
std::string ScriptGenerator::point() {
    // The soft-key bar of the smallest screen at 96 dpi, and a drag's end there, which
    // chooses from a menu too.
    constexpr int kBar = 60;
    if (lookOnly_)
        return std::to_string(below(kWidth)) + " " + std::to_string(below(kHeight - kBar));
    int y = below(4) == 0 ? kHeight - 1 - below(kBar) : below(kHeight);
    return std::to_string(below(kWidth)) + " " + std::to_string(y);
}

std::string ScriptGenerator::oneKey() {
    std::string key = below(3) == 0 ? "F" + std::to_string(1 + below(12))
                                    : kNamedKeys[below(std::size(kNamedKeys))];
    if (below(4) == 0) key = "ctrl+" + key;
    if (below(5) == 0) key = "shift+" + key;
    return key;
}

std::string ScriptGenerator::text() {
    std::string t;
    for (int n = 1 + below(4); n > 0; --n) t += std::string(kWords[below(std::size(kWords))]) + " ";
    return t;
}

// Now and then, more than a memo holds, for a paste; typed, so long a line is only slow.
std::string ScriptGenerator::clipText() {
    return below(5) == 0 ? std::string(40000, 'L') : text();
}

std::string ScriptGenerator::hangul() {
    std::string steps;
    for (int n = 1 + below(3); n > 0; --n)
        steps += std::string("compose ") + kComposing[below(std::size(kComposing))] + "\n";
    return below(2) ? steps + "commit" : steps.substr(0, steps.size() - 1);
}

std::string ScriptGenerator::stylusDrag() {
    std::string s = "down " + point();
    for (int n = below(4); n > 0; --n) s += "\nmove " + point();
    return s + "\nup " + point();
}

std::string ScriptGenerator::lookingStep() {
    switch (below(10)) {
        case 0:
        case 1:
            return "tap " + point();
        case 2:
            return "dtap " + point();
        case 3:
            return stylusDrag();
        case 4:
            return "wheel " + point() + " " + std::to_string(below(2) ? 3 : -3);
        case 5:
        case 6: {
            std::string key = kLookingKeys[below(std::size(kLookingKeys))];
            return std::string("key ") + (below(3) == 0 ? "shift+" : "") + key;
        }
        case 7:
            return "menu " + menuPaths_[below(static_cast<int>(menuPaths_.size()))];
        case 8:
            return "wait " + std::to_string(below(3) == 0 ? 2100 : below(600));
        default:
            return std::string("resize ") + kScreens[below(std::size(kScreens))];
    }
}

std::string ScriptGenerator::step() {
    switch (below(20)) {
        case 0:
        case 1:
        case 2:
            return "tap " + point();
        case 3:
            return "dtap " + point();
        case 4:
            return stylusDrag();
        case 5:
            return "rtap " + point();
        case 6:
            return "wheel " + point() + " " +
                   std::to_string(below(2) ? 1 + below(5) : -1 - below(5));
        case 7:
        case 8:
            return "key " + oneKey() + (below(3) == 0 ? " " + oneKey() : "");
        case 9:
            return "type " + text();
        case 10:
            return hangul();
        case 11:
            return "softkey " + std::to_string(1 + below(2));
        case 12:
        case 13:
            return "menu " + menuPaths_[below(static_cast<int>(menuPaths_.size()))];
        case 14:
            return "wait " + std::to_string(below(3) == 0 ? 2100 : below(600));
        case 15:
            return "idle " + std::to_string(below(15));
        case 16:
            return std::string("resize ") + kScreens[below(std::size(kScreens))];
        case 17:
            return below(40) == 0 ? "close" : "key Enter";
        case 18:
            return below(2) ? "clip " + clipText() : "clip?";
        default:
            return "key Escape";
    }
}

std::string ScriptGenerator::script(int steps) {
    std::string s;
    for (int i = 0; i < steps; ++i) s += (lookOnly_ ? lookingStep() : step()) + "\n";
    // The close button at the end, with whatever is open: a question, a dialog, a change.
    return s + "close\n";
}

}  // namespace random_input
