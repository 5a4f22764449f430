// The whole road of a memo through the real desktop backend on an X server (Xvfb), driven by
// real X input (xdotool) and a real input method (ibus with its Hangul engine): tap a memo, open
// it, Smart to the rendered view and back to the edit control, type Latin text and Hangul,
// Save, Close, Exit. The screenshots of each step stay in the build folder for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/host_command.h"
#include "tests/support/platform_test.h"
#include "tests/support/program_run.h"

namespace {
namespace fs = std::filesystem;
using testing_support::readFile;

// The device screen is 480x640 at zoom 1, so window pixels are device pixels: the memo is the
// tree's second row, the soft keys are at the bottom, and the menus open above the right one.
const char* const kRoadScript = R"sh(
. "$1"; binary=$2; root=$3; shots=$4; log=$5
export LANG=C.UTF-8 LC_ALL=C.UTF-8
start_input_method || exit 5
# The desktop's libraries that SDL loads and unloads keep allocations a leak check cannot name.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_IM_MODULE=ibus \
  timeout -k 2 90 "$binary" --root "$root" >"$log" 2>&1 &
pid=$!
id=$(wait_for_window Brenquil $pid) || { kill $pid; stop_input_method; exit 3; }
xdotool windowfocus --sync "$id"
sleep 1
shot $id "$shots/01-browser.png"
tap $id 200 110
shot $id "$shots/02-memo-tapped.png"
xdotool mousemove --window "$id" 200 110 click --repeat 2 --delay 80 1; sleep 0.7
shot $id "$shots/03-memo-open.png"
echo "opened=$(wait_for_title $id Brenquil-Typed.txt)"
tap $id 96 614
shot $id "$shots/04-smart-rendered.png"
tap $id 96 614
shot $id "$shots/05-smart-edit.png"
xdotool type --delay 120 "Hello, Brenquil "
shot $id "$shots/06-latin.png"
xdotool key Hangul; sleep 0.3
n=0
for key in g k s r m f; do
  xdotool key $key; sleep 0.12
  n=$((n + 1)); shot $id "$shots/07-preedit-$n.png"
done
xdotool key Hangul; sleep 0.3
shot $id "$shots/08-committed.png"
echo "typed=$(wait_for_title $id 'Brenquil-* Typed.txt')"
tap $id 384 614
tap $id 400 341
shot $id "$shots/09-menu-file.png"
tap $id 180 342
echo "saved=$(wait_for_title $id Brenquil-Typed.txt)"
tap $id 384 614
tap $id 400 341
tap $id 180 384
shot $id "$shots/10-closed.png"
echo "closed=$(wait_for_title $id Brenquil)"
tap $id 384 614
shot $id "$shots/11-menu.png"
tap $id 400 567
wait $pid
echo "exit=$?"
stop_input_method
exit 0
)sh";

// Whether two screenshots differ in the strip of the first text line from x0 to the right.
bool lineDiffers(const std::string& a, const std::string& b, int x0) {
    for (int y = 56; y < 92; ++y) {
        for (int x = x0; x < 450; ++x) {
            if (testing_support::pixelOfPng(a, x, y) != testing_support::pixelOfPng(b, x, y))
                return true;
        }
    }
    return false;
}

class RealInputTest : public ::testing::Test {
  protected:
    void TearDown() override { fs::remove_all(dir_); }
    std::string dir_ = testing_support::makeTempDir();
};

TEST_F(RealInputTest, TypingLatinAndHangulThroughIbusSavesExactlyTheTypedText) {
    std::string probe = dir_ + "/probe.log";
    if (!testing_support::onPath("xvfb-run") ||
        testing_support::runHostCommand({"xvfb-run", "-a", "true"}, probe) != 0) {
        GTEST_SKIP() << "no X server can start here (xvfb-run): " << readFile(probe);
    }
    for (const char* tool : {"xdotool", "import", "dbus-launch", "ibus-daemon", "ibus"})
        ASSERT_TRUE(testing_support::onPath(tool)) << tool << ": tools/install-deps.sh adds it";

    std::string root = dir_ + "/root";
    ASSERT_EQ(testing_support::runProgram(root, "dump\n").exitCode, 0);
    std::string memo = root + "/My Documents/Typed.txt";
    std::ofstream{memo};
    std::string shots = std::string(BRENQUIL_BUILD_ROOT) + "/e2e-shots/real-input";
    fs::remove_all(shots);
    fs::create_directories(shots);
    std::string programLog = dir_ + "/program.log", runLog = dir_ + "/run.log";
    int code = testing_support::runHostCommand(
        {"timeout", "-k", "5", "180", "xvfb-run", "-a", "-s", "-noreset -screen 0 1024x768x24",
         "sh", "-c", kRoadScript, "sh", BRENQUIL_SOURCE_ROOT "/tests/support/desktop.sh",
         BRENQUIL_BINARY, root, shots, programLog},
        runLog);
    std::string seen = readFile(runLog), said = readFile(programLog);
    ASSERT_EQ(code, 0) << seen << "\nprogram:\n" << said;

    EXPECT_EQ(readFile(memo), "Hello, Brenquil 한글");
    for (const char* step : {"opened=Brenquil-Typed.txt\n", "typed=Brenquil-* Typed.txt\n",
                             "saved=Brenquil-Typed.txt\n", "closed=Brenquil\n", "exit=0\n"}) {
        EXPECT_NE(seen.find(step), std::string::npos) << step << seen << "\nprogram:\n" << said;
    }
    // Each key of the input method changes what the line shows, its preedit included; the
    // commit at the end takes the preedit's mark away.
    std::string before = shots + "/06-latin.png";
    for (int n = 1; n <= 6; ++n) {
        std::string now = shots + "/07-preedit-" + std::to_string(n) + ".png";
        EXPECT_TRUE(lineDiffers(before, now, 150)) << now;
        before = now;
    }
    EXPECT_TRUE(lineDiffers(before, shots + "/08-committed.png", 150));
}

// One program run per case in one X session: open the memo (holding `before`), turn the Hangul
// mode on, press the keys one by one as xdotool names them, turn it off, Save from the menu.
// Each saved memo is copied out for the test to compare.
const char* const kKeystrokeScript = R"sh(
. "$1"; binary=$2; root=$3; out=$4; log=$5; cases=$6
export LANG=C.UTF-8 LC_ALL=C.UTF-8
start_input_method || exit 5
memo="$root/My Documents/Typed.txt"
n=0
while IFS='|' read -r before keys; do
  n=$((n + 1))
  printf '%s' "$before" >"$memo"
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_IM_MODULE=ibus \
    timeout -k 2 60 "$binary" --root "$root" >>"$log" 2>&1 &
  pid=$!
  id=$(wait_for_window Brenquil $pid) || { kill $pid; stop_input_method; exit 3; }
  xdotool windowfocus --sync "$id"
  sleep 0.5
  xdotool mousemove --window "$id" 200 110 click --repeat 2 --delay 80 1
  echo "$n opened=$(wait_for_title $id Brenquil-Typed.txt)"
  # A memo with text opens rendered; Smart goes to its edit control.
  [ -n "$before" ] && tap $id 96 614
  xdotool key Hangul; sleep 0.2
  for key in $keys; do
    case $key in
      tap:*) xy=${key#tap:}; tap $id ${xy%,*} ${xy#*,} ;;
      *) xdotool key $key; sleep 0.12 ;;
    esac
  done
  xdotool key Hangul; sleep 0.2
  shot $id "$out/case-$n.png"
  tap $id 384 614
  tap $id 400 341
  tap $id 180 342
  echo "$n saved=$(wait_for_title $id Brenquil-Typed.txt)"
  cp "$memo" "$out/case-$n.txt"
  kill $pid; wait $pid
done <"$cases"
stop_input_method
exit 0
)sh";

struct KeystrokeCase {
    const char* name;
    const char* before;  // the memo's text when opened
    const char* keys;    // xdotool key names; tap:X,Y taps there
    const char* saved;
};

// What a writer presses while a syllable is being composed, each saved byte for byte. The edit
// control starts with the caret at the memo's start.
const KeystrokeCase kKeystrokeCases[] = {
    {"Space after a syllable, and two in a row", "", "g k s space r m f space space d k",
     "한 글  아"},
    {"Enter after a syllable", "", "g k s Return r m f", "한\r\n글"},
    {"Back inside a syllable takes its last jamo", "", "g k s BackSpace f BackSpace BackSpace k",
     "하"},
    {"an arrow commits the syllable and moves", "", "g k Left r k", "가하"},
    {"a tap elsewhere commits the syllable there", "ab", "End g k tap:2,70 r k", "가ab하"},
    {"the Hangul key off and on", "", "g k Hangul a b Hangul r k", "하ab가"},
    {"digits and punctuation in Hangul mode", "", "g k 1 period r k comma question", "하1.가,?"},
    {"Shift for the doubled consonants", "", "shift+r k shift+t k shift+e k shift+q k shift+w k",
     "까싸따빠짜"},
    {"a selection replaced by a composition", "abc", "End shift+Home g k s", "한"},
};

TEST_F(RealInputTest, EachKeystrokeWhileComposingSavesWhatWasTyped) {
    std::string probe = dir_ + "/probe.log";
    if (!testing_support::onPath("xvfb-run") ||
        testing_support::runHostCommand({"xvfb-run", "-a", "true"}, probe) != 0) {
        GTEST_SKIP() << "no X server can start here (xvfb-run): " << readFile(probe);
    }
    std::string root = dir_ + "/root";
    ASSERT_EQ(testing_support::runProgram(root, "dump\n").exitCode, 0);
    std::string out = std::string(BRENQUIL_BUILD_ROOT) + "/e2e-shots/real-keystrokes";
    fs::remove_all(out);
    fs::create_directories(out);
    std::string cases = dir_ + "/cases.txt";
    {
        std::ofstream list(cases);
        for (const KeystrokeCase& c : kKeystrokeCases) list << c.before << '|' << c.keys << '\n';
    }
    std::string programLog = dir_ + "/program.log", runLog = dir_ + "/run.log";
    int code = testing_support::runHostCommand(
        {"timeout", "-k", "5", "400", "xvfb-run", "-a", "-s", "-noreset -screen 0 1024x768x24",
         "sh", "-c", kKeystrokeScript, "sh", BRENQUIL_SOURCE_ROOT "/tests/support/desktop.sh",
         BRENQUIL_BINARY, root, out, programLog, cases},
        runLog);
    std::string seen = readFile(runLog);
    ASSERT_EQ(code, 0) << seen << "\nprogram:\n" << readFile(programLog);
    int n = 0;
    for (const KeystrokeCase& c : kKeystrokeCases) {
        std::string number = std::to_string(++n);
        SCOPED_TRACE(c.name);
        EXPECT_NE(seen.find(number + " saved=Brenquil-Typed.txt\n"), std::string::npos) << seen;
        EXPECT_EQ(readFile(out + "/case-" + number + ".txt"), c.saved);
    }
}

}  // namespace
