/*
 * Runs host programs in a forked child and waits for them, without a shell, so arguments need no
 * quoting. runWith does the work for both public runners. runHostCommand puts both streams in one
 * file, while runBrenquil collects them separately in a temporary folder, reads them back and
 * removes the folder.
 */
#include "tests/support/host_command.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/platform_test.h"

namespace testing_support {

namespace {
void redirect(const std::string& path, int fd) {
    int opened = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (opened < 0) return;
    dup2(opened, fd);
    close(opened);
}

// Forks and runs args, stderr with stdout when err is empty; gives the exit code, -1 when it could
// not run or died of a signal.
int runWith(const std::vector<std::string>& args, const std::string& out, const std::string& err) {
    std::vector<char*> argv;
    // The pointers borrow from args, which lives until the exec; execvp does not change the
    // strings.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        redirect(out, 1);
        if (err.empty()) {
            // Must follow the redirect of stdout, so that stderr shares its file and its offset.
            dup2(1, 2);
        } else {
            redirect(err, 2);
        }
        int nullIn = open("/dev/null", O_RDONLY);
        if (nullIn >= 0) dup2(nullIn, 0);
        execvp(argv[0], argv.data());
        // Reached only when the exec fails. _exit keeps the child from flushing stdio buffers
        // copied from the parent, and the caller sees 127.
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

bool onPath(const std::string& program) {
    const char* path = getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // For /usr/bin:/bin the parts run from 0 to 8 and from 9 to 13, and start = 14 then ends the
    // loop.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

int runHostCommand(const std::vector<std::string>& args, const std::string& outputFile) {
    return runWith(args, outputFile, "");
}

CommandResult runBrenquil(const std::vector<std::string>& args) {
    std::string dir = makeTempDir();
    std::vector<std::string> all = {BRENQUIL_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    CommandResult r;
    r.exitCode = runWith(all, dir + "/out.txt", dir + "/err.txt");
    r.out = readFile(dir + "/out.txt");
    r.err = readFile(dir + "/err.txt");
    std::filesystem::remove_all(dir);
    return r;
}

}  // namespace testing_support
