/*
 * Drives the built binary as a child process on a given device root and gathers what it leaves
 * behind. A foreground run goes through the shell and blocks; a background run forks and execs
 * directly, keeps the pid for a later wait or kill, and can be held at a pipe until several
 * children are released together. Both write the script and both output streams into a temporary
 * folder that is read back before it is removed. The PNG helpers then let a test judge the
 * screenshots a script made.
 */
#include "tests/support/program_run.h"

#include <cairo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>

#include "tests/support/platform_test.h"
#include "tests/support/reference_image.h"

namespace testing_support {

void writeDeviceMemo(const std::string& root, const std::string& relative,
                     const std::string& bytes) {
    std::string path = root + "/My Documents/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The run with an empty script comes first because it creates the INI file that is then edited.
void setDeviceIni(const std::string& root, const std::string& key, const std::string& value) {
    runProgram(root, "");
    std::string path = root + "/Program Files/Brenquil/Brenquil.ini";
    std::string ini = readFile(path);
    // The pattern starts with a newline, so a key on the file's first line is not matched, and a
    // missing key leaves the text as it was. The key is read as a regular expression and the value
    // as a replacement format, so both should be free of special characters such as "." or "$".
    ini = std::regex_replace(ini, std::regex("(\n" + key + R"( *= )[^\n]*)"),
                             "\n" + key + " = " + value);
    std::ofstream(path, std::ios::binary) << ini;
}

namespace {
// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
}  // namespace

ProgramResult runProgram(const std::string& root, const std::string& script,
                         const std::vector<std::string>& args) {
    std::string dir = makeTempDir();
    std::string scriptPath = dir + "/script.txt", outPath = dir + "/out.txt",
                errPath = dir + "/err.txt";
    std::ofstream(scriptPath) << script;
    // What the program deletes goes to a Trash inside the root, never the desktop's.
    std::string command = "XDG_DATA_HOME=" + shellQuoted(desktopDataOf(root)) + " " +
                          shellQuoted(BRENQUIL_BINARY) + " --headless --root " + shellQuoted(root);
    for (const std::string& a : args) command += " " + shellQuoted(a);
    command += " --script " + shellQuoted(scriptPath) + " >" + shellQuoted(outPath) + " 2>" +
               shellQuoted(errPath) + " </dev/null";
    int status = system(command.c_str());
    ProgramResult r;
    // This is the status of the shell that system started; anything but a normal exit gives -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(outPath);
    r.err = readFile(errPath);
    std::filesystem::remove_all(dir);
    return r;
}

StartGate::StartGate() {
    int fds[2];
    if (pipe(fds) == 0) {
        read_ = fds[0];
        write_ = fds[1];
    }
}

// Opening first releases children still waiting at the gate.
StartGate::~StartGate() {
    open();
    if (read_ >= 0) close(read_);
}

void StartGate::open() {
    if (write_ >= 0) close(write_);
    // Forgetting the descriptor makes a second open, such as the destructor's, harmless; otherwise
    // it could close an unrelated file that got the same number.
    write_ = -1;
}

void StartGate::passInChild() const {
    // The child inherited its own copy of the write end, and while that stays open its read below
    // would never see the end of the pipe.
    if (write_ >= 0) close(write_);
    char c;
    // Every writer gone: the read ends, in every child at once.
    while (read(read_, &c, 1) < 0 && errno == EINTR) {
    }
    close(read_);
}

BackgroundProgram::BackgroundProgram(const std::string& root, const std::string& script,
                                     const std::vector<std::string>& args, const StartGate* gate)
    : dir_(makeTempDir()) {
    std::ofstream(dir_ + "/script.txt") << script;
    std::vector<std::string> words = {BRENQUIL_BINARY, "--headless", "--root", root};
    words.insert(words.end(), args.begin(), args.end());
    words.insert(words.end(), {"--script", dir_ + "/script.txt"});
    std::string out = dir_ + "/out.txt", err = dir_ + "/err.txt";
    // The argument words are built before the fork; the parent returns at once, with -1 kept as
    // the pid if the fork failed. Everything below runs in the child, which must leave through
    // execv or _exit and never return into the test runner.
    pid_ = fork();
    if (pid_ != 0) return;
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    if (!freopen("/dev/null", "r", stdin) || !freopen(out.c_str(), "w", stdout) ||
        !freopen(err.c_str(), "w", stderr))
        _exit(127);
    // Waiting after the redirection leaves only the environment and the exec to do once the gate
    // opens, which keeps the starts close together.
    if (gate) gate->passInChild();
    setenv("XDG_DATA_HOME", desktopDataOf(root).c_str(), 1);
    execv(argv[0], argv.data());
    _exit(127);
}

BackgroundProgram::~BackgroundProgram() {
    if (pid_ > 0) {
        // Reached when nobody called wait: the child is killed and then reaped, so that it neither
        // outlives the test nor stays a zombie, and no longer writes to the folder removed next.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove_all(dir_);
}

ProgramResult BackgroundProgram::wait(int* signal) {
    int status = 0;
    ProgramResult r;
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) {
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (signal) *signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    // A reaped pid may be given to another process, so it is dropped before the destructor could
    // signal it. A second wait therefore reports -1 as the exit code.
    pid_ = -1;
    r.out = readFile(dir_ + "/out.txt");
    r.err = readFile(dir_ + "/err.txt");
    return r;
}

bool pngSize(const std::string& path, int& width, int& height) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        width = cairo_image_surface_get_width(s);
        height = cairo_image_surface_get_height(s);
    }
    cairo_surface_destroy(s);
    return ok;
}

long pixelOfPng(const std::string& path, int x, int y) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    long result = -1;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && x >= 0 && y >= 0 &&
        x < cairo_image_surface_get_width(s) && y < cairo_image_surface_get_height(s)) {
        cairo_surface_flush(s);
        const unsigned char* row =
            cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        // Stride counts bytes, so the row is found before the cast to 32-bit pixels. The mask
        // drops the top byte: 0xFF102030 gives 0x102030.
        result = static_cast<long>(reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF);
    }
    cairo_surface_destroy(s);
    return result;
}

void expectShotsAtBothScreens(const std::string& root, const std::string& script,
                              const std::string& reference) {
    struct Screen {
        std::vector<std::string> args;
        int width, height;
    };
    const Screen screens[] = {{{"--screen", "240x320", "--dpi", "96"}, 240, 320}, {{}, 480, 640}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.width);
        std::string shot = root + "/shot.png";
        // The shot command is appended directly, so a non-empty script must end with a newline.
        // Both passes use the same root, so the second starts with whatever the first one left
        // there.
        ProgramResult r = runProgram(root, script + "shot " + shot + "\n", s.args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        int width = 0, height = 0;
        ASSERT_TRUE(pngSize(shot, width, height));
        EXPECT_EQ(width, s.width);
        EXPECT_EQ(height, s.height);
        std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
        EXPECT_TRUE(matchesReference(shot, reference + "-" + size + ".png"));
    }
}

}  // namespace testing_support
