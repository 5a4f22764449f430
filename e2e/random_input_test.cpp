// Random input under the sanitizers: seeded scripts of taps, keys, chords, menus, soft keys,
// Hangul and waits against a root of memos of every shape. Each run must end by the program's
// own choice, within its time, without a sanitizer's report, and leave every file it was given
// whole (moved, renamed or in the Trash at most) except memos the script could have typed into,
// and a run that only looks changes no memo; nothing may appear beside the root.
// BRENQUIL_RANDOM_SEEDS, BRENQUIL_RANDOM_FIRST and BRENQUIL_RANDOM_STEPS make a longer run of the
// same test.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config/device_limits.h"
#include "e2e/random_script.h"
#include "tests/support/platform_test.h"

namespace {

namespace fs = std::filesystem;

int envNumber(const char* name, int fallback) {
    const char* v = getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// The root's parent holds the root, the files its links point at, and the folders the desktop
// gives the program (its runtime folder and home); nothing else may appear there.
class RandomRoot {
  public:
    // Settings: 0 unreadable, 1 and 2 readable with values at their edges, 3 none yet.
    explicit RandomRoot(int settings = 0) : top_(testing_support::makeTempDir()) {
        build(settings);
    }
    ~RandomRoot() { fs::remove_all(top_); }
    RandomRoot(const RandomRoot&) = delete;
    RandomRoot& operator=(const RandomRoot&) = delete;

    const std::string& top() const { return top_; }
    std::string root() const { return top_ + "/root"; }
    const std::map<std::string, std::string>& given() const { return given_; }

  private:
    void file(const std::string& relative, const std::string& bytes) {
        fs::path path = fs::path(top_) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        given_[relative] = bytes;
    }
    void memos();
    void settings(int kind);
    void build(int settings);

    std::string top_;
    std::map<std::string, std::string> given_;  // path under top_ -> bytes
};

void RandomRoot::memos() {
    const std::string m = "root/My Documents/";
    file(m + "empty.txt", "");
    file(m + "full.txt", std::string(kMemoTextLimit, 'f'));
    file(m + "over.txt", std::string(3 * kMemoTextLimit + 100, 'o'));
    file(m + "cp949.txt", "\xC7\xD1\xB1\xDB \xB8\xDE\xB8\xF0\r\n");
    file(m + "utf16.txt", std::string("\xFF\xFEh\0i\0\x5C\xD5\r\0\n\0", 12));
    file(m + "utf16-odd.txt", std::string("\xFF\xFEh\0i\0!", 7));
    file(m + "w1252.txt", "caf\xE9 na\xEFve \x93quoted\x94\r\n");
    file(m + "invalid.txt", "ok \xFF\xFE bad \xC3\r\n");
    file(m + "nul.txt", std::string("before\0after\r\n", 14));
    file(m + "wiki.bq", "[[empty]] [[cp949]] [[nowhere]]\r\n");
    file(m + "long-line.txt", std::string(20000, 'x'));
    file(m + std::string(200, 'n') + ".txt", "long name\r\n");
    std::string korean;
    for (int i = 0; i < 80; ++i) korean += "가";
    file(m + korean + ".txt", "긴 이름\r\n");
    std::string deep = m;
    for (int i = 0; i < 12; ++i) deep += "d" + std::to_string(i) + "/";
    file(deep + "deep.txt", "deep\r\n");
    file(m + "mixed/memo.txt", "memo beside a picture\r\n");
    file(m + "mixed/picture.jpg", "\xFF\xD8\xFF\xE0 not shown");
    file(m + "only/one.txt", "one\r\n");
}

// Odd folders, patterns that name paths, macros with markup, ratios and sizes at the edges.
const char* const kEdgeSettings[] = {
    "[Directory]\ndirectory.defaultDir = \\My Documents\\out-link\n"
    "[BrowserMode]\nbrowser.mode = all\n[Init]\ninit.mode = editor\n"
    "[Filename]\ndirname.pattern = ../[YYYY]/x\nfilename.pattern = [[a]]*?\n"
    "[BrowserSize]\nbrowser.verRatio = 100\nbrowser.horRatio = 0\n"
    "[Font]\nh1.size = 0\nnormal.size = 200\nindent.head = -5\n"
    "[Scroll]\ntime.millies = 0\n",
    "[Directory]\ndirectory.defaultDir = \\My Documents\\d0\\d1\\d2\\d3\n"
    "[BrowserMode]\nbrowser.mode = filePrevNormal\n"
    "[Macro]\nmacro.date = [WEEKDAY][WEEKDAY][YYYY]\nmacro.macro1 = 한글 [[link]] 😀\n"
    "macro.macro2 = \"quoted\"\n[BrowserSize]\nbrowser.verRatio = 0\nbrowser.horRatio = 100\n",
};

void RandomRoot::settings(int kind) {
    const std::string ini = "root/Program Files/Brenquil/Brenquil.ini";
    // One malformed line: the settings cannot be read, and must not be written over.
    if (kind == 0) file(ini, "[Options\nno equals sign here\n");
    // Readable settings are the program's to write.
    if (kind == 1 || kind == 2) {
        fs::create_directories((fs::path(top_) / ini).parent_path());
        std::ofstream(fs::path(top_) / ini) << kEdgeSettings[kind - 1];
    }
}

void RandomRoot::build(int kind) {
    memos();
    settings(kind);
    file("outside/secret.txt", "outside the root\r\n");
    file("outside/folder/inner.txt", "inside a folder outside\r\n");
    const fs::path docs = fs::path(root()) / "My Documents";
    fs::create_symlink(fs::path(top_) / "outside", docs / "out-link");
    fs::create_symlink(fs::path(top_) / "outside/secret.txt", docs / "out-file.txt");
    mkfifo((docs / "pipe.txt").c_str(), 0600);
    mkdir((fs::path(top_) / "run").c_str(), 0700);
    mkdir((fs::path(top_) / "home").c_str(), 0700);
}

struct RunResult {
    bool timedOut = false;
    int exitCode = -1, signal = 0;
    std::string err;
};

// The device of a run: its screen (each holds the 240x320 the taps stay on) and its clock, at a
// year's end, at the last second a 32-bit time holds, and before 2000.
struct Device {
    const char* screen;
    const char* dpi;
    const char* clock;
};
const Device kDevices[] = {{"240x320", "96", "2027-01-01T03:00:00"},
                           {"480x640", "192", "2027-12-31T23:59:58"},
                           {"240x400", "96", "2038-01-19T03:14:06"},
                           {"480x800", "144", "1999-12-31T23:59:59"}};

RunResult runScript(const RandomRoot& root, const std::string& script, const Device& device,
                    int seconds) {
    std::string dir = root.top() + "/run";
    std::string scriptPath = dir + "/script.txt", errPath = dir + "/err.txt";
    std::ofstream(scriptPath) << script;
    pid_t pid = fork();
    if (pid == 0) {
        if (!freopen("/dev/null", "r", stdin) || !freopen("/dev/null", "w", stdout) ||
            !freopen(errPath.c_str(), "w", stderr))
            _exit(127);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        setenv("XDG_DATA_HOME", (root.root() + "/.desktop-data").c_str(), 1);
        setenv("HOME", (root.top() + "/home").c_str(), 1);
        std::string r = root.root();
        execl(BRENQUIL_BINARY, BRENQUIL_BINARY, "--headless", "--root", r.c_str(), "--screen",
              device.screen, "--dpi", device.dpi, "--clock", device.clock, "--script",
              scriptPath.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    RunResult result;
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.err = testing_support::readFile(errPath);
    fs::remove(scriptPath);
    fs::remove(errPath);
    return result;
}

// What ended the run, or "" when the program ended by its own choice.
std::string endProblem(const RunResult& r) {
    if (r.timedOut) return "no end within the time: a hang";
    if (r.signal) return "ended by signal " + std::to_string(r.signal);
    for (const char* report : {"Sanitizer", "runtime error:"})
        if (r.err.find(report) != std::string::npos) return "a sanitizer's report";
    // 2: a script line that does not fit the screen of the moment, such as a menu of the
    // other window; the program said which and stopped.
    if (r.exitCode == 0 || (r.exitCode == 2 && r.err.find("script:") != std::string::npos))
        return "";
    return "exit code " + std::to_string(r.exitCode);
}

bool isMemo(const std::string& path) {
    return path.ends_with(".txt") || path.ends_with(".bq");
}

// Every regular file under dir (links not followed) by its bytes.
std::multiset<std::string> bytesUnder(const fs::path& dir) {
    std::multiset<std::string> all;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::end(it); it.increment(ec))
        if (it->is_regular_file(ec) && !it->is_symlink(ec))
            all.insert(testing_support::readFile(it->path().string()));
    return all;
}

std::string filesProblem(const RandomRoot& root, bool lookOnly) {
    std::set<std::string> allowedTop = {"root", "outside", "run", "home"};
    for (const auto& entry : fs::directory_iterator(root.top()))
        if (!allowedTop.count(entry.path().filename().string()))
            return "written outside the root: " + entry.path().string();
    if (!fs::is_fifo(fs::symlink_status(root.root() + "/My Documents/pipe.txt")))
        return "the pipe was replaced";
    std::multiset<std::string> inRoot = bytesUnder(root.root());
    for (const auto& [relative, bytes] : root.given()) {
        std::string now = testing_support::readFile(root.top() + "/" + relative);
        bool outside = relative.starts_with("outside/");
        if (fs::is_regular_file(root.top() + "/" + relative) && now == bytes) continue;
        if (outside) return "changed outside the root: " + relative;
        if (inRoot.count(bytes)) continue;  // renamed, moved or in the Trash, whole
        if (isMemo(relative) && !lookOnly) continue;
        return "lost or changed: " + relative;
    }
    return "";
}

// Every third seed only looks: no memo may change.
bool looksOnly(uint32_t seed) {
    return seed % 3 == 0;
}

// The line a run stopped at, the program having said it did not fit: or 0.
size_t stopLine(const RunResult& r) {
    size_t at = r.err.find("script:");
    if (r.exitCode != 2 || at == std::string::npos) return 0;
    return static_cast<size_t>(std::atol(r.err.c_str() + at + 7));
}

std::vector<std::string> linesOf(const std::string& script) {
    std::vector<std::string> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string joined(const std::vector<std::string>& lines, size_t from) {
    std::string s;
    for (size_t i = from; i < lines.size(); ++i) s += lines[i] + "\n";
    return s;
}

// One seed's script, on one root: where a line does not fit (a menu of the other window), the
// program stops and the rest runs in a new start on the same root, as a person starting it
// again would. A failing seed prints the script and where each start began, for a replay with
// brenquil --headless --script. Gives the lines that ran.
size_t runSeed(uint32_t seed, int steps, int seconds) {
    RandomRoot root(static_cast<int>(seed / 3 % 4));
    const Device& device = kDevices[seed % std::size(kDevices)];
    bool lookOnly = looksOnly(seed);
    std::string script = random_input::ScriptGenerator(seed, lookOnly).script(steps);
    std::vector<std::string> lines = linesOf(script);
    std::string starts;
    size_t start = 0, ran = 0;
    while (start < lines.size()) {
        starts += " " + std::to_string(start + 1);
        RunResult r = runScript(root, joined(lines, start), device, seconds);
        std::string problem = endProblem(r);
        if (problem.empty()) problem = filesProblem(root, lookOnly);
        if (!problem.empty()) {
            ADD_FAILURE() << "seed " << seed << ": " << problem << "\n--- stderr\n"
                          << r.err.substr(0, 4000) << "\n--- script (starts at lines" << starts
                          << ")\n"
                          << script;
            return ran;
        }
        size_t stop = stopLine(r);
        if (stop == 0) return ran + lines.size() - start;
        ran += stop - 1;
        start += stop;  // past the line that did not fit
    }
    return ran;
}

TEST(RandomInputE2eTest, MenuPathsComeFromTheProgramsMenus) {
    std::vector<std::string> paths = random_input::allMenuPaths();
    std::set<std::string> set(paths.begin(), paths.end());
    for (const char* p : {"File>New folder", "Menu>Edit>Delete", "Smart", "Menu>File>Save  Close",
                          "Menu>Edit>Save macro>Save macro 5"})
        EXPECT_TRUE(set.count(p)) << p;
}

// The checks themselves: each way a run could end badly is seen, and the two good ends pass.
TEST(RandomInputE2eTest, EndCheckSeesEachBadEnd) {
    struct Case {
        RunResult run;
        bool good;
    };
    const Case cases[] = {
        {{false, 0, 0, ""}, true},
        {{false, 2, 0, "script:3: menu: no item \"Smart\""}, true},
        {{true, -1, 9, ""}, false},
        {{false, -1, 6, ""}, false},
        {{false, 1, 0, "x.cpp:3:5: runtime error: signed integer overflow"}, false},
        {{false, 23, 0, "==1==ERROR: LeakSanitizer: detected memory leaks"}, false},
        {{false, 0, 0, "==1==ERROR: AddressSanitizer: heap-use-after-free"}, false},
        {{false, 2, 0, "brenquil: cannot use device root"}, false},
        {{false, 1, 0, ""}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(endProblem(c.run).empty(), c.good) << c.run.err;
}

// The checks themselves: each way a run could harm the files is seen.
TEST(RandomInputE2eTest, FilesCheckSeesEachHarm) {
    const std::string docs = "/root/My Documents/";
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> harms = {
        {"beside", [](const std::string& top) { std::ofstream(top + "/stray.txt") << "x"; }},
        {"outside",
         [](const std::string& top) { std::ofstream(top + "/outside/secret.txt") << "y"; }},
        {"lost", [&](const std::string& top) { fs::remove(top + docs + "mixed/picture.jpg"); }},
        {"ini",
         [](const std::string& top) {
             std::ofstream(top + "/root/Program Files/Brenquil/Brenquil.ini") << "[Options]\n";
         }},
        {"pipe", [&](const std::string& top) { fs::remove(top + docs + "pipe.txt"); }},
    };
    for (const auto& [name, harm] : harms) {
        RandomRoot root;
        EXPECT_EQ(filesProblem(root, true), "") << name;
        harm(root.top());
        EXPECT_NE(filesProblem(root, false), "") << name;
    }
    RandomRoot root;
    std::ofstream(root.top() + docs + "w1252.txt") << "typed";
    EXPECT_EQ(filesProblem(root, false), "");
    EXPECT_NE(filesProblem(root, true), "");
}

TEST(RandomInputE2eTest, SameSeedSameScript) {
    EXPECT_EQ(random_input::ScriptGenerator(7, false).script(50),
              random_input::ScriptGenerator(7, false).script(50));
    EXPECT_NE(random_input::ScriptGenerator(7, false).script(50),
              random_input::ScriptGenerator(8, false).script(50));
    std::string looking = random_input::ScriptGenerator(7, true).script(500);
    for (const char* writing : {"type ", "compose ", "Paste", "Cut", "ctrl+", "softkey", "\nkey a"})
        EXPECT_EQ(looking.find(writing), std::string::npos) << writing;
}

// BRENQUIL_RANDOM_PRINT=N prints seed N's script, for a replay by hand, and runs nothing.
TEST(RandomInputE2eTest, SeededRunsEndCleanAndKeepTheFiles) {
    if (uint32_t seed = envNumber("BRENQUIL_RANDOM_PRINT", 0)) {
        std::cout << random_input::ScriptGenerator(seed, looksOnly(seed))
                         .script(envNumber("BRENQUIL_RANDOM_STEPS", 40));
        return;
    }
    int first = envNumber("BRENQUIL_RANDOM_FIRST", 1);
    int seeds = envNumber("BRENQUIL_RANDOM_SEEDS", 8);
    int steps = envNumber("BRENQUIL_RANDOM_STEPS", 40);
    int seconds = envNumber("BRENQUIL_RANDOM_SECONDS", 60);
    size_t lines = 0;
    for (int s = first; s < first + seeds; ++s)
        lines += runSeed(static_cast<uint32_t>(s), steps, seconds);
    std::cout << seeds << " runs, " << lines
              << " script lines given (a run that ends itself may leave some)\n";
}

}  // namespace
