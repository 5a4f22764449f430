// The host command line of the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

struct CommandLine {
    std::string root;  // empty: from the environment
    int width = 480;
    int height = 640;
    int dpi = 192;
    int zoom = 0;  // 0: the desktop's own scale
    bool headless = false;
    std::string script;                 // file name, "-" for standard input, empty for none
    std::optional<std::int64_t> clock;  // local seconds since 1970
    bool version = false;
    bool help = false;
    std::string memos;                  // --memos DIR: the notes folder
    std::vector<std::string> operands;  // words that are no option: a notes folder or a memo
};

std::variant<CommandLine, std::string> parseCommandLine(const std::vector<std::string>& args);
// --root, else $BRENQUIL_ROOT, else $XDG_DATA_HOME/brenquil, else ~/.local/share/brenquil.
std::string resolveDeviceRoot(const CommandLine& line);
std::optional<std::pair<int, int>> parseScreenSize(const std::string& text);  // WxH
std::optional<std::int64_t> parseClock(const std::string& text);              // YYYY-MM-DDThh:mm:ss
const char* usageText();
const char* helpText();  // the usage line comes first, then this

}  // namespace platform
