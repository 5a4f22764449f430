// The commands of the test script language.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <initializer_list>

#include "platform/api/messages.h"
#include "platform/backend/clip_commands.h"
#include "platform/backend/command_line.h"
#include "platform/backend/dump.h"
#include "platform/backend/host_input.h"
#include "platform/backend/menu_commands.h"
#include "platform/backend/script.h"
#include "platform/backend/script_keys.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/core/activation.h"
#include "platform/core/end_signals.h"
#include "platform/core/input.h"
#include "platform/core/instances.h"
#include "platform/core/screen.h"
#include "platform/shell/change_notify.h"

namespace platform {

namespace {
// The longest single wait runIdle makes before it looks again at the end signals and the change
// notifications.
constexpr std::int64_t kIdleSliceMs = 25;

std::string noArgs(const ScriptLine& line) {
    return line.args.empty() ? "" : line.command + " takes no arguments";
}
std::string twoInts(const ScriptLine& line) {
    return expectInts(line, 2);
}
// The sign is tested only once expectInts has found no problem, so the dereference of parseInt is
// reached only for a line that passed as one integer.
std::string oneInt(const ScriptLine& line) {
    std::string problem = expectInts(line, 1);
    if (problem.empty() && *parseInt(line.args[0]) < 0)
        return line.command + " needs a time of 0 or more";
    return problem;
}
// For type, an empty text is accepted: typeText then has no character to loop over.
std::string anyText(const ScriptLine&) {
    return "";
}
std::string needsText(const ScriptLine& line) {
    return line.rest.empty() ? line.command + " needs a text" : "";
}

// Both results are dereferenced untested, so the line must have passed twoInts or checkWheel
// first. A wheel line has a third number, which is left alone here.
POINT pointOf(const ScriptLine& line) {
    return POINT{*parseInt(line.args[0]), *parseInt(line.args[1])};
}

// A stylus touches the screen or nothing: a point off it is a mistake in the script.
std::string offScreen(const ScriptLine& line) {
    POINT p = pointOf(line);
    // The far edges are outside: on a 240x320 screen 239 319 passes, 240 0 does not.
    if (p.x >= 0 && p.y >= 0 && p.x < screen().width() && p.y < screen().height()) return "";
    return line.command + ": " + line.args[0] + " " + line.args[1] + " is off the " +
           std::to_string(screen().width()) + "x" + std::to_string(screen().height()) + " screen";
}

// The point is checked before the first action, so a refused line injects nothing at all. The
// screen is measured when the command runs, so an earlier resize in the script changes which
// points pass.
std::string stylus(const ScriptLine& line, std::initializer_list<StylusAction> actions) {
    if (std::string problem = offScreen(line); !problem.empty()) return problem;
    for (StylusAction action : actions) injectStylus(action, pointOf(line));
    return "";
}

std::string runTap(const ScriptLine& line, ScriptContext&) {
    return stylus(line, {StylusAction::Down, StylusAction::Up});
}

std::string runDoubleTap(const ScriptLine& line, ScriptContext& c) {
    // The result can be dropped because the second tap checks the same point and reports the same
    // problem.
    runTap(line, c);
    return runTap(line, c);
}

// With move and up this lets a script build a drag from separate lines: down 10 10, move 50 10, up
// 50 10. Each line carries its own point.
std::string runDown(const ScriptLine& line, ScriptContext&) {
    return stylus(line, {StylusAction::Down});
}

std::string runMove(const ScriptLine& line, ScriptContext&) {
    return stylus(line, {StylusAction::Move});
}

std::string runUp(const ScriptLine& line, ScriptContext&) {
    return stylus(line, {StylusAction::Up});
}

std::string runRightTap(const ScriptLine& line, ScriptContext&) {
    // Checked once before both halves, so a refused point cannot leave the button pressed without
    // its release.
    if (std::string problem = offScreen(line); !problem.empty()) return problem;
    injectRightButton(true, pointOf(line));
    injectRightButton(false, pointOf(line));
    return "";
}

// N notches, away from the user when positive, as far as one wheel message carries.
constexpr int kMostNotches = 100;

std::string checkWheel(const ScriptLine& line) {
    if (std::string problem = expectInts(line, 3); !problem.empty()) return problem;
    int n = *parseInt(line.args[2]);
    if (n == 0 || n > kMostNotches || n < -kMostNotches)
        return "wheel needs notches from -100 to 100, not 0";
    return "";
}

std::string runWheel(const ScriptLine& line, ScriptContext&) {
    if (std::string problem = offScreen(line); !problem.empty()) return problem;
    // The script counts whole notches and the input layer takes wheel units: with the usual
    // WHEEL_DELTA of 120, 3 notches make 360 and -1 makes -120.
    injectWheel(pointOf(line), *parseInt(line.args[2]) * WHEEL_DELTA);
    return "";
}

std::string checkResize(const ScriptLine& line) {
    // The count is tested first, so args[0] exists when it is parsed.
    if (line.args.size() == 1 && parseScreenSize(line.args[0])) return "";
    return "resize needs WxH, such as 800x600";
}

// As the desktop window's new size does.
std::string runResize(const ScriptLine& line, ScriptContext&) {
    // Dereferenced below without a test, which relies on checkResize having accepted the same
    // text.
    auto size = parseScreenSize(line.args[0]);
    screen().resize(size->first, size->second);
    return "";
}

std::string checkKeys(const ScriptLine& line) {
    if (line.args.empty()) return "key needs at least one key";
    // All names are checked before runKeys presses the first, so a bad name late in the line does
    // not leave the earlier keys typed.
    for (const std::string& k : line.args) {
        if (!parseKeyName(k)) return "unknown key: " + k;
    }
    return "";
}

std::string runKeys(const ScriptLine& line, ScriptContext&) {
    for (const std::string& k : line.args) pressKey(*parseKeyName(k));
    return "";
}

std::string runType(const ScriptLine& line, ScriptContext&) {
    typeText(fromUtf8(line.rest));
    return "";
}

std::string runCompose(const ScriptLine& line, ScriptContext& c) {
    // Kept in the context because commit has no argument and takes its text from here. A second
    // compose replaces the first.
    c.composing = fromUtf8(line.rest);
    injectComposition(c.composing);
    return "";
}

std::string runCommit(const ScriptLine&, ScriptContext& c) {
    if (c.composing.empty()) return "commit: nothing is being composed";
    injectCommit(c.composing);
    // Emptied so that a second commit without a new compose is reported instead of inserting the
    // text twice.
    c.composing.clear();
    return "";
}

std::string runWait(const ScriptLine& line, ScriptContext& c) {
    // Only sets a deadline on the device clock and returns at once; unlike idle, it does not block
    // here.
    c.waitUntil = deviceClock().nowMs() + *parseInt(line.args[0]);
    return "";
}

// Blocks for real time, measured on the steady clock, and keeps serving change notifications
// meanwhile.
std::string runIdle(const ScriptLine& line, ScriptContext&) {
    auto end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(*parseInt(line.args[0]));
    for (;;) {
        // The cast drops fractions, so less than a whole millisecond left counts as 0 and ends the
        // loop.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        // A signal that ends the program ends the wait, in slices short enough to notice it.
        if (left.count() <= 0 || endSignalArrived()) break;
        ChangeServe changes = serveChangeNotify();
        int slice = static_cast<int>(std::min<std::int64_t>(left.count(), kIdleSliceMs));
        // A negative nextDueMs sets no limit. With 100 ms left and a notification due in 10, the
        // slice is 10; one due in 0 is raised to 1, so the loop does not spin on zero-length
        // waits.
        if (changes.nextDueMs >= 0) slice = std::min(slice, std::max(changes.nextDueMs, 1));
        waitForHostInput(slice);
    }
    // The loop breaks before serving, so this last call picks up what came due during the final
    // slice. It also makes idle 0 serve once.
    serveChangeNotify();
    return "";
}

std::string runClose(const ScriptLine&, ScriptContext&) {
    HWND fg = GetForegroundWindow();
    if (!fg) return "close: no foreground window";
    // Posted, not sent: the command returns before the window has handled the message, so the
    // window may still be open when it ends.
    PostMessageW(fg, WM_CLOSE, 0, 0);
    return "";
}

// Drops blanks at the end but keeps inner ones: "my shot.png  " gives "my shot.png". A text of
// blanks alone gives an empty name, which checkShot refuses.
std::string shotName(const ScriptLine& line) {
    size_t end = line.rest.find_last_not_of(" \t");
    return end == std::string::npos ? "" : line.rest.substr(0, end + 1);
}

// A NUL would end the name the host sees, so another file than the one named would be written.
std::string checkShot(const ScriptLine& line) {
    if (shotName(line).empty()) return "shot needs a text";
    if (line.rest.find('\0') != std::string::npos) return "shot: a file name cannot hold a NUL";
    return "";
}

std::string runShot(const ScriptLine& line, ScriptContext&) {
    if (!screen().writePng(shotName(line))) return "shot: cannot write " + shotName(line);
    return "";
}

std::string runDump(const ScriptLine&, ScriptContext& c) {
    dumpWindows(c.out);
    return "";
}
}  // namespace

// Each row holds a name, a check and a run function. The check must have returned an empty string
// before the run function gets the same line, since several of those dereference parse results
// untested. The table is built on the first call and lives until the program ends, so the
// reference stays valid.
const std::vector<ScriptCommand>& scriptCommands() {
    static const std::vector<ScriptCommand> commands = {
        {"tap", twoInts, runTap},
        {"dtap", twoInts, runDoubleTap},
        {"down", twoInts, runDown},
        {"move", twoInts, runMove},
        {"up", twoInts, runUp},
        {"key", checkKeys, runKeys},
        {"rtap", twoInts, runRightTap},
        {"wheel", checkWheel, runWheel},
        {"resize", checkResize, runResize},
        {"type", anyText, runType},
        {"compose", needsText, runCompose},
        {"commit", noArgs, runCommit},
        {"wait", oneInt, runWait},
        {"idle", oneInt, runIdle},
        {"close", noArgs, runClose},
        {"shot", checkShot, runShot},
        {"dump", noArgs, runDump},
        {"clip", checkClip, runClip},
        {"clip?", checkClipQuery, runClipQuery},
        {"menu", menuPath, runMenu},
        {"softkey", keyOneTwo, runSoft},
    };
    return commands;
}

}  // namespace platform
