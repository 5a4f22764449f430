// Checking, reading and writing one memo file.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/api/files.h"
#include "platform/api/window.h"
#include "store/memo_store.h"

namespace {

constexpr int kMaxMemoLength = kMemoTextLimit;
constexpr int kLineCapacity = kMemoCapacity + 1;

// Appends a piece read from the file, turning a line feed without its carriage return into
// CR LF.
void appendPiece(std::u16string& text, std::u16string_view piece) {
    bool bareLineFeed = !piece.empty() && piece.back() == u'\n' &&
                        (piece.size() > 1 ? piece[piece.size() - 2] != u'\r'
                                          : text.empty() || text.back() != u'\r');
    if (!bareLineFeed) {
        text += piece;
        return;
    }
    text += piece.substr(0, piece.size() - 1);
    text += u"\r\n";
}

// fgetws ends a piece with a NUL, and a NUL in the file looks the same. The line buffer is
// filled with line feeds before each read: a piece holds a line feed only as its last
// character, so the first line feed in the buffer tells where the piece ends.
size_t pieceLength(const std::vector<WCHAR>& line) {
    size_t feed = static_cast<size_t>(std::find(line.begin(), line.end(), u'\n') - line.begin());
    if (feed + 1 < line.size() && line[feed + 1] == u'\0') return feed + 1;
    return feed - 1;  // a filler just after the terminator
}

// The text as the document may show it; true when it held a NUL.
bool showNuls(std::u16string& text) {
    bool held = text.find(u'\0') != std::u16string::npos;
    std::replace(text.begin(), text.end(), u'\0', u'\uFFFD');
    return held;
}

}  // namespace

int MemoStore::checkMemo(LPCWSTR path) {
    std::u16string_view p(path ? path : u"");
    // A wildcard would make the query a listing of some other entry.
    if (p.empty() || p.find_first_of(u"*?") != std::u16string_view::npos) return MEMO_NOT_A_FILE;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(path, &entry);
    if (search == INVALID_HANDLE_VALUE) return MEMO_NOT_A_FILE;
    FindClose(search);
    if (entry.nFileSizeHigh != 0 || entry.nFileSizeLow > MemoStore::kMaxMemoBytes)
        return MEMO_TOO_LARGE;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return MEMO_NOT_A_FILE;
    return 0;
}

int MemoStore::readMemo(LPCWSTR path, LPWSTR buffer) {
    if (int code = checkMemo(path)) return code;
    DeviceStream* stream = _wfopen(path, u"r");
    if (!stream) return MEMO_NOT_A_FILE;
    std::vector<WCHAR> line(kLineCapacity, u'\n');
    std::u16string text;
    while (text.size() <= static_cast<size_t>(kMaxMemoLength) &&
           fgetws(line.data(), kMemoCapacity, stream)) {
        size_t length = pieceLength(line);
        appendPiece(text, std::u16string_view(line.data(), length));
        std::fill_n(line.begin(), length + 1, u'\n');
    }
    fclose(stream);
    if (text.size() > static_cast<size_t>(kMaxMemoLength)) return MEMO_TOO_LARGE;
    bool heldNul = showNuls(text);
    std::fill_n(buffer, kMemoCapacity, u'\0');
    std::copy(text.begin(), text.end(), buffer);
    return heldNul ? MEMO_HOLDS_NUL : 0;
}

int MemoStore::writeMemo(LPCWSTR path, LPCWSTR text, bool asUtf8) {
    DeviceStream* stream = _wfopen(path, asUtf8 ? u"w, ccs=UTF-8" : u"w");
    if (!stream) return MEMO_NOT_WRITTEN;
    bool written = fputws(text ? text : u"", stream) >= 0;
    // fclose after a failed fputws keeps the old file, so the result is whole or nothing.
    if (fclose(stream) == 0 && written) return 0;
    switch (GetLastError()) {
        case ERROR_NO_UNICODE_TRANSLATION:
            return MEMO_ENCODING_CANNOT_HOLD;
        case ERROR_INVALID_DATA:
            return MEMO_NOT_EXACT;
        default:
            return MEMO_NOT_WRITTEN;
    }
}

std::optional<MemoStore::MemoEncoding> MemoStore::encodingOf(LPCWSTR path) {
    DeviceStream* stream = _wfopen(path, u"r");
    if (!stream) return std::nullopt;
    char name[64] = {};
    BOOL exact = TRUE;
    BOOL known = DeviceStreamEncoding(stream, name, sizeof name, &exact);
    fclose(stream);
    if (!known) return std::nullopt;
    return MemoEncoding{name, exact == TRUE};
}
