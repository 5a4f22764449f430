/*
 * Writes, removes and lists drafts, with the disk as the only record of which exist. write and
 * remove hash the memo's path into a file name, so the same spelling of a path leads back to the
 * same file without an index. The hash cannot be turned back into a path, so toOffer reads the
 * path from inside each file and then compares file times.
 */
#include "store/draft_store.h"

#include <cstdint>
#include <cstdio>

#include "config/utf8.h"
#include "platform/api/files.h"
#include "platform/api/system.h"
#include "platform/api/window.h"
#include "store/memo_names.h"

namespace {

constexpr char kMark[] = "brenquil draft 1\n";
constexpr DWORD kMaxDraftBytes = 1 << 20;

// A name for each memo path, the same at every start: FNV-1a of its UTF-16 units.
std::u16string nameOf(std::u16string_view memoPath) {
    std::uint64_t hash = 1469598103934665603ULL;
    // Both numbers are part of the naming on disk: with others, drafts already written would no
    // longer be found by write or remove. An empty path skips the loop, so unnamed memos share one
    // draft file.
    for (char16_t unit : memoPath) {
        hash = (hash ^ unit) * 1099511628211ULL;
    }
    char text[32];
    // Zero padding keeps each name at 16 digits and ".draft", 22 characters, well within the
    // buffer.
    std::snprintf(text, sizeof text, "%016llx.draft", static_cast<unsigned long long>(hash));
    std::string name(text);
    return std::u16string(name.begin(), name.end());
}

std::optional<FILETIME> writeTimeOf(const std::u16string& path) {
    WIN32_FIND_DATAW data;
    HANDLE found = FindFirstFileW(path.c_str(), &data);
    if (found == INVALID_HANDLE_VALUE) return std::nullopt;
    FindClose(found);
    return data.ftLastWriteTime;
}

// Strict: equal times give false, so a draft as old as its memo is not offered.
bool later(const FILETIME& a, const FILETIME& b) {
    if (a.dwHighDateTime != b.dwHighDateTime) return a.dwHighDateTime > b.dwHighDateTime;
    return a.dwLowDateTime > b.dwLowDateTime;
}

std::optional<DraftStore::Draft> parsed(const std::string& bytes) {
    std::string_view rest(bytes);
    if (!rest.starts_with(kMark)) return std::nullopt;
    // sizeof counts the closing NUL, which the file does not hold: 18 - 1 removes the 17
    // characters of the mark.
    rest.remove_prefix(sizeof kMark - 1);
    // Only the first line feed after the mark ends the path; later ones belong to the text.
    size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    DraftStore::Draft draft;
    draft.memoPath = config::utf16Of(rest.substr(0, end));
    draft.text = config::utf16Of(rest.substr(end + 1));
    return draft;
}

std::optional<std::string> bytesOf(const std::u16string& path) {
    std::string bytes(kMaxDraftBytes, '\0');
    DWORD size = 0;
    if (!DeviceReadFile(path.c_str(), bytes.data(), kMaxDraftBytes, &size)) return std::nullopt;
    bytes.resize(size);
    return bytes;
}

// A draft is worth offering when its memo is gone or older than the draft.
bool worthOffering(DraftStore::Draft& draft, const FILETIME& draftTime) {
    // Without a path there is no memo to compare with, and memoGone stays false.
    if (draft.memoPath.empty()) return true;
    std::optional<FILETIME> memoTime = writeTimeOf(draft.memoPath);
    draft.memoGone = !memoTime;
    return !memoTime || later(draftTime, *memoTime);
}

}  // namespace

std::optional<std::u16string> DraftStore::draftPathOf(std::u16string_view memoPath) const {
    return memo_names::childPath(folder_, nameOf(memoPath));
}

bool DraftStore::write(std::u16string_view memoPath, std::u16string_view text) const {
    std::optional<std::u16string> path = draftPathOf(memoPath);
    if (!path) return false;
    // This also fails when the folder is already there, so its result is ignored; the replace
    // below decides what write returns.
    CreateDirectoryW(folder_.c_str(), nullptr);
    std::string bytes = kMark + config::utf8Of(memoPath) + "\n" + config::utf8Of(text);
    return DeviceReplaceFile(path->c_str(), bytes.data(), static_cast<DWORD>(bytes.size())) !=
           FALSE;
}

bool DraftStore::remove(std::u16string_view memoPath) const {
    std::optional<std::u16string> path = draftPathOf(memoPath);
    if (!path) return false;
    // A draft file that is not there counts as removed, so removing twice is no failure.
    return DeleteFileW(path->c_str()) != FALSE || GetLastError() == ERROR_FILE_NOT_FOUND;
}

std::vector<DraftStore::Draft> DraftStore::toOffer() const {
    std::vector<Draft> drafts;
    std::optional<std::u16string> pattern = memo_names::childPath(folder_, u"*.draft");
    WIN32_FIND_DATAW entry;
    HANDLE search = pattern ? FindFirstFileW(pattern->c_str(), &entry) : INVALID_HANDLE_VALUE;
    if (search == INVALID_HANDLE_VALUE) return drafts;
    do {
        std::optional<std::u16string> path = memo_names::childPath(folder_, entry.cFileName);
        std::optional<std::string> bytes = path ? bytesOf(*path) : std::nullopt;
        std::optional<Draft> draft = bytes ? parsed(*bytes) : std::nullopt;
        // A file that could not be read or parsed is passed over and stays on disk.
        if (draft && worthOffering(*draft, entry.ftLastWriteTime)) drafts.push_back(*draft);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return drafts;
}
