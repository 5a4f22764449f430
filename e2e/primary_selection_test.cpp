// The desktop's primary selection on a real (virtual) X display: text selected in the editor is
// what another program reads as the primary selection, a middle click pastes what another
// program selected, and the clipboard stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/support/host_command.h"
#include "tests/support/platform_test.h"

namespace {
namespace fs = std::filesystem;
using testing_support::onPath;
using testing_support::readFile;
using testing_support::runHostCommand;

const char* const kDesktopFunctions = BRENQUIL_SOURCE_ROOT "/tests/support/desktop.sh";

// Opens a.txt in the raw text, selects its first line, pastes another program's primary
// selection below the text with the middle button, and closes saving. Prints what it saw, one
// "name=value" a line.
const char* const kSelectionScript = R"sh(
. "$1"; binary=$2; root=$3; closer=$4; log=$5
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" timeout -k 2 60 "$binary" --root "$root" --screen 240x320 --dpi 96 --zoom 1 >"$log" 2>&1 &
pid=$!
win=$(wait_for_window Brenquil $pid) || { kill $pid; exit 3; }
settle() { sleep 0.4; }
settle
printf 'clip stays' | xclip -selection clipboard -i
xdotool mousemove --window $win 60 46 click 1; settle
xdotool mousemove --window $win 60 46 click --repeat 2 --delay 80 1; settle
echo "opened=$(wait_for_title $win Brenquil-a.txt)"
xdotool key --window $win F1; settle
xdotool mousemove --window $win 100 200
xdotool key ctrl+Home shift+End; settle
echo "primary=$(timeout 5 xclip -o -selection primary -t UTF8_STRING)"
echo "clipboard=$(timeout 5 xclip -o -selection clipboard -t UTF8_STRING)"
printf 'from another program' | xclip -selection primary -i -t UTF8_STRING; settle
xdotool mousemove --window $win 100 200 click 2; settle
echo "pasted=$(wait_for_title $win 'Brenquil-* a.txt')"
"$closer" 'Brenquil-'; settle
xdotool key --window $win Return
wait $pid
echo "exit=$?"
)sh";

TEST(PrimarySelectionDesktopTest, SelectingSetsThePrimarySelectionAndAMiddleClickPastesIt) {
    for (const char* tool : {"xvfb-run", "xdotool", "xclip"}) {
        if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    testing_support::TempFolder dir;
    std::string root = dir.path() + "/root", programLog = dir.path() + "/program.log";
    std::string runLog = dir.path() + "/run.log";
    ASSERT_EQ(
        runHostCommand({BRENQUIL_BINARY, "--headless", "--root", root, "--script", "/dev/null"},
                       dir.path() + "/provision.log"),
        0);
    std::string memo = root + "/My Documents/a.txt";
    { std::ofstream(memo, std::ios::binary) << "first line\r\nbody\r\n"; }
    int code =
        runHostCommand({"timeout", "-k", "5", "120", "xvfb-run", "-a", "-s",
                        "-screen 0 1024x768x24 -br", "sh", "-c", kSelectionScript, "sh",
                        kDesktopFunctions, BRENQUIL_BINARY, root, X11_CLOSE_BINARY, programLog},
                       runLog);
    std::string seen = readFile(runLog);
    ASSERT_EQ(code, 0) << seen << "\nprogram:\n" << readFile(programLog);
    EXPECT_NE(seen.find("opened=Brenquil-a.txt\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("primary=first line\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("clipboard=clip stays\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("pasted=Brenquil-* a.txt\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("exit=0\n"), std::string::npos) << seen;
    // The middle click put the caret at the end, below the last line, and pasted there.
    EXPECT_EQ(readFile(memo), "first line\r\nbody\r\nfrom another program");
}

}  // namespace
