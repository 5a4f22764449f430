#include "store/memo_names.h"

#include "platform/api/files.h"
#include "platform/api/system.h"
#include "store/memo_store.h"

namespace memo_names {

namespace {
char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}
}  // namespace

// The suffixes are ASCII, and no other character's case folds to one of their letters, so
// ASCII's case rule is the whole rule; width still counts, so ".ＴＸＴ" is no suffix.
bool endsWith(std::u16string_view name, std::u16string_view suffix) {
    if (name.size() < suffix.size()) return false;
    std::u16string_view end = name.substr(name.size() - suffix.size());
    for (size_t i = 0; i < suffix.size(); ++i) {
        if (asciiLower(end[i]) != asciiLower(suffix[i])) return false;
    }
    return true;
}

NodeKind kindOfFile(std::u16string_view name) {
    return endsWith(name, u".tpl") ? NodeKind::Template : NodeKind::Memo;
}

bool isSafeName(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    // A NUL would end the path the file system sees, so the file made would not be the one named.
    return name.find_first_of(std::u16string_view(u"\\/\0", 3)) == std::u16string_view::npos;
}

namespace {

// A memo root of "\" already ends in the separator.
bool needsSeparator(std::u16string_view folderPath) {
    return folderPath.empty() || folderPath.back() != u'\\';
}

}  // namespace

bool fitsBelow(std::u16string_view folderPath, std::u16string_view name) {
    size_t size = folderPath.size() + (needsSeparator(folderPath) ? 1 : 0) + name.size();
    return size <= static_cast<size_t>(kPathCapacity - 1);
}

std::optional<std::u16string> childPath(std::u16string_view folderPath, std::u16string_view name) {
    if (!fitsBelow(folderPath, name)) return std::nullopt;
    std::u16string path;
    path.reserve(folderPath.size() + 1 + name.size());
    path += folderPath;
    if (needsSeparator(folderPath)) path += u'\\';
    path += name;
    return path;
}

void removeLeftover(std::u16string_view folderPath, const WIN32_FIND_DATAW& entry,
                    DWORD minimumAgeSeconds) {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return;
    if (auto path = childPath(folderPath, entry.cFileName))
        DeviceRemoveLeftover(path->c_str(), minimumAgeSeconds);
}

void removeLeftoversIn(std::u16string_view folderPath, DWORD minimumAgeSeconds) {
    auto pattern = childPath(folderPath, u"*.*");
    if (!pattern) return;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(pattern->c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        removeLeftover(folderPath, entry, minimumAgeSeconds);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

}  // namespace memo_names

bool isMemoFileName(std::u16string_view name) {
    return memo_names::endsWith(name, u".txt") || memo_names::endsWith(name, u".bq");
}
