/*
 * Works out which notes folder and memo file a start asks for, or the sentence that explains a
 * refusal. resolveStartFiles resolves the device root first, since the other paths are compared
 * with it, then the folder, then the file. The helpers hand back either a path or a problem, and
 * the first problem ends the work. A file's own folder may become the notes folder at the end.
 */
#include "platform/backend/start_arguments.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/system/device_root.h"

namespace platform {

namespace {

bool isFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The name must be longer than the suffix, so ".txt" alone does not match; this also keeps the
// subtraction below from wrapping.
bool endsWithIgnoringCase(const std::string& name, const std::string& suffix) {
    return name.size() > suffix.size() &&
           strcasecmp(name.c_str() + name.size() - suffix.size(), suffix.c_str()) == 0;
}

// The names the memo tree lists as memos.
bool isMemoName(const std::string& path) {
    return endsWithIgnoringCase(path, ".txt") || endsWithIgnoringCase(path, ".bq");
}

// A resolved path, or the reason it is refused.
struct Checked {
    std::string path;
    std::string problem;
};

// A slash at index 0 means the parent is the root folder, where substr would give an empty string:
// "/a.txt" gives "/", "/n/a.txt" gives "/n".
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Neither folder may contain the other, so isWithin is asked in both directions.
Checked notesFolderOf(const std::string& given, const std::string& root) {
    auto folder = realPathOf(given);
    // errno describes only a path that failed to resolve; one that resolved to something other
    // than a folder is reported as ENOTDIR.
    if (!folder || !isFolder(*folder))
        return {{},
                "cannot use " + given + " as the notes folder (" +
                    strerror(folder ? ENOTDIR : errno) + ")"};
    if (isWithin(*folder, root))
        return {{},
                "cannot use " + given + " as the notes folder: it lies inside the device root " +
                    root + ", which already holds the memos"};
    if (isWithin(root, *folder))
        return {{},
                "cannot use " + given + " as the notes folder: it holds the device root " + root +
                    " (the program's own files would be among the memos)"};
    return {*folder, {}};
}

Checked memoFileOf(const std::string& given) {
    // The ending is checked on the path as given, not on the resolved one.
    if (!isMemoName(given))
        return {{}, "cannot open " + given + ": a memo's name ends in .txt or .bq"};
    auto file = realPathOf(given);
    if (!file) return {{}, "cannot open " + given + " (" + strerror(errno) + ")"};
    struct stat st {};
    if (stat(file->c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {{}, "cannot open " + given + ": it is not a regular file"};
    return {*file, {}};
}

// A memo file outside the notes folder (or, without one, outside the device root) gives its
// folder as the notes folder of this run.
std::optional<std::string> placeFile(StartFiles& files, const std::string& root) {
    if (!files.notesFolder.empty()) {
        if (isWithin(files.memoFile, files.notesFolder)) return std::nullopt;
        return "cannot open " + files.memoFile + ": it lies outside the notes folder " +
               files.notesFolder;
    }
    if (isWithin(files.memoFile, root)) return std::nullopt;
    // The file's folder passes the same checks as a folder named on the command line, so a memo
    // lying beside the device root is refused, because its folder holds the root.
    Checked folder = notesFolderOf(folderOf(files.memoFile), root);
    if (!folder.problem.empty()) return folder.problem;
    files.notesFolder = folder.path;
    return std::nullopt;
}
}  // namespace

std::variant<StartFiles, std::string> resolveStartFiles(const CommandLine& line,
                                                        const std::string& deviceRoot) {
    auto root = realPathOf(deviceRoot);
    if (!root) return "cannot use device root " + deviceRoot + " (" + strerror(errno) + ")";
    if (line.operands.size() > 1) return "one notes folder or memo file at a time";
    std::string folder = line.memos;
    std::string file;
    if (!line.operands.empty()) {
        const std::string& operand = line.operands.front();
        // An operand counts as a folder only when no memos folder was named. Otherwise it is taken
        // as a file, and memoFileOf refuses it if it is a folder.
        bool asFolder = line.memos.empty() && isFolder(operand);
        (asFolder ? folder : file) = operand;
    }
    StartFiles files;
    if (!folder.empty()) {
        Checked resolved = notesFolderOf(folder, *root);
        if (!resolved.problem.empty()) return resolved.problem;
        files.notesFolder = resolved.path;
    }
    if (file.empty()) return files;
    Checked resolved = memoFileOf(file);
    if (!resolved.problem.empty()) return resolved.problem;
    files.memoFile = resolved.path;
    // Needs both paths resolved already, and may still fill in files.notesFolder.
    if (auto problem = placeFile(files, *root)) return *problem;
    return files;
}

}  // namespace platform
