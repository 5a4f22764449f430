// Creating, renaming and deleting memo files and folders: disk and tree change together.
#include <functional>
#include <optional>
#include <string>

#include "platform/api/files.h"
#include "platform/api/window.h"
#include "store/memo_names.h"
#include "store/memo_store.h"
#include "store/pattern_expander.h"

namespace {

// Taken makes makeUnique try the next number; Failed ends its search, as another number is not
// expected to help.
enum class Attempt { Made, Taken, Failed };
using Maker = std::function<Attempt(const std::u16string& path)>;

// Call it straight after the failed call, since another system call in between could replace the
// error it reads.
Attempt attemptOf(BOOL made) {
    if (made) return Attempt::Made;
    DWORD error = GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? Attempt::Taken
                                                                       : Attempt::Failed;
}

// With base "Memo" and ".txt", n = 0 gives "Memo.txt" and n = 2 gives "Memo (2).txt".
std::u16string numbered(std::u16string_view base, int n, std::u16string_view extension) {
    std::u16string name(base);
    if (n > 0) {
        std::string digits = std::to_string(n);
        name += u" (" + std::u16string(digits.begin(), digits.end()) + u")";
    }
    return name += extension;
}

// Tries base, base (1), base (2) ... while the name exists; the name made, or none.
std::optional<std::u16string> makeUnique(const MemoNode& parent, std::u16string_view base,
                                         std::u16string_view extension, const Maker& make) {
    if (!memo_names::isSafeName(base)) return std::nullopt;
    const std::u16string folderPath = parent.path();
    // The numbers run from 0 to 9999, so the last name tried ends in " (9999)".
    for (int n = 0; n < MemoStore::kMaxUniqueNames; ++n) {
        std::u16string name = numbered(base, n, extension);
        auto path = memo_names::childPath(folderPath, name);
        // Later numbers are never shorter, so once a path does not fit, the search ends.
        if (!path) return std::nullopt;
        // Making the entry is itself the test for a free name, so no other program can take the
        // name between a check and the making.
        switch (make(*path)) {
            case Attempt::Made:
                return name;
            case Attempt::Taken:
                continue;
            case Attempt::Failed:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

// Counts the node's own path too, so a file or an empty folder gives simply its own length.
size_t longestPathBelow(const MemoNode& node) {
    size_t longest = node.pathSize();
    for (const MemoNode* c = node.child.get(); c; c = c->next.get()) {
        longest = std::max(longest, longestPathBelow(*c));
    }
    return longest;
}

}  // namespace

// The folder is made on disk first and gets its node only then, so a failure leaves the tree as it
// was.
MemoNode* MemoStore::createFolder(MemoNode* parent) {
    if (!parent || !parent->isFolder() || !expander_) return nullptr;
    WCHAR base[kNameCapacity];
    expander_->expand(folderPattern, base, kNameCapacity);
    auto name = makeUnique(*parent, base, u"", [](const std::u16string& path) {
        return attemptOf(CreateDirectoryW(path.c_str(), nullptr));
    });
    if (!name) return nullptr;
    return insertSorted(parent, newNode(parent, *name, NodeKind::Folder));
}

MemoNode* MemoStore::createFile(MemoNode* parent) {
    if (!parent || !parent->isFolder() || !expander_) return nullptr;
    WCHAR base[kNameCapacity];
    expander_->expandWithFolder(filePattern, parent->name.c_str(), base, kNameCapacity);
    auto name = makeUnique(*parent, base, u".txt", [](const std::u16string& path) {
        // CREATE_NEW refuses an existing file, so a memo already there is never emptied.
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return attemptOf(FALSE);
        CloseHandle(file);
        return Attempt::Made;
    });
    if (!name) return nullptr;
    return insertSorted(parent, newNode(parent, *name, NodeKind::Memo));
}

// Checks all it can before touching the disk, and changes the node's name only after the move
// succeeded.
bool MemoStore::rename(MemoNode* node, std::u16string_view newName) {
    if (!node || !node->parent || !memo_names::isSafeName(newName)) return false;
    // The comparison is exact, so a change of case alone still goes on to the move.
    if (newName == node->name) return true;
    auto path = memo_names::childPath(node->parent->path(), newName);
    if (!path) return false;
    // Every path below a renamed folder must still fit a path buffer.
    size_t longest = longestPathBelow(*node) - node->pathSize() + path->size();
    // If the node's path is 20 long, the longest below it 50 and the new path 25, the result is 50
    // - 20 + 25 = 55. One place of the buffer is kept for the NUL.
    if (longest > static_cast<size_t>(kPathCapacity - 1)) return false;
    if (!MoveFileW(node->path().c_str(), path->c_str())) return false;
    // The paths below follow the name, being made from it.
    setName(*node, newName);
    return true;
}
