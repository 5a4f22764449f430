// Wide-character text streams over device files. A reading stream decodes the whole file when
// it opens; a writing stream collects its text and replaces the file atomically when it closes,
// so a save that fails half-way leaves the old file as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <optional>
#include <set>
#include <string>

#include "platform/api/files.h"
#include "platform/api/window.h"
#include "platform/base/text.h"
#include "platform/system/device_root.h"
#include "platform/system/host_errors.h"
#include "platform/system/regular_file.h"
#include "platform/system/replace_file.h"
#include "platform/system/resolved_path.h"
#include "platform/system/text_encoding.h"

struct device_io::Stream {
    bool writing = false;
    std::string hostPath;
    std::u16string text;  // what is left to read, or what was written
    size_t position = 0;
    platform::FileEncoding encoding;
    bool failed = false;  // a write that failed: fclose then keeps the old file
};

namespace {

using platform::FileEncoding;
using platform::TextEncoding;

std::set<DeviceStream*>& streams() {
    // Never destroyed, so what is still open at exit stays reachable.
    static auto* live = new std::set<DeviceStream*>;
    return *live;
}

DeviceStream* failed(DWORD error) {
    SetLastError(error);
    return nullptr;
}

// Enough of a file to learn its encoding: as many bytes as the longest memo takes.
constexpr size_t kEncodingProbeBytes = 3 * 32174 + 3;

std::string folderOf(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    return slash == std::string::npos ? "." : hostPath.substr(0, slash);
}

// Far more than any text the program holds, so that a file grown since its size was checked
// cannot take all memory.
constexpr size_t kMaxReadBytes = 16 << 20;

DeviceStream* openForReading(const std::string& host) {
    DWORD error = ERROR_SUCCESS;
    auto bytes = platform::readRegularFile(host, kMaxReadBytes, error);
    if (!bytes) return failed(error);
    platform::DecodedText decoded = platform::decodeFile(*bytes);
    return new DeviceStream{false, host, std::move(decoded.text), 0, decoded.encoding};
}

// The encoding of the file a save replaces, from its first bytes: one more than the probe tells
// whether the probe is the whole file.
std::optional<FileEncoding> encodingOfFile(const std::string& current) {
    DWORD error = ERROR_SUCCESS;
    int fd = platform::openRegularFile(current, error);
    if (fd < 0) return std::nullopt;
    auto start = platform::readPrefix(fd, kEncodingProbeBytes + 1);
    close(fd);
    if (!start) return std::nullopt;
    bool whole = start->size() <= kEncodingProbeBytes;
    if (!whole) start->resize(kEncodingProbeBytes);
    return platform::encodingOfStart(*start, whole);
}

// The save replaces host; its text so far is at current, where a link there leads. A chosen
// encoding is the one the user agreed to, whatever the file has.
DeviceStream* openForWriting(const std::string& host, const std::string& current,
                             std::optional<FileEncoding> chosen) {
    struct stat st {};
    if (platform::statResolved(folderOf(host), st) != 0 || !S_ISDIR(st.st_mode))
        return failed(ERROR_PATH_NOT_FOUND);
    FileEncoding encoding;
    if (!chosen && lstat(current.c_str(), &st) == 0) {
        std::optional<FileEncoding> found = encodingOfFile(current);
        if (!found) return failed(ERROR_ACCESS_DENIED);
        encoding = *found;
    }
    return new DeviceStream{true, host, {}, 0, chosen ? *chosen : encoding};
}

DWORD replaceWithText(const DeviceStream& stream) {
    // A file that no encoding gave back exactly would lose bytes: the user is asked first.
    if (!stream.encoding.exact) return ERROR_INVALID_DATA;
    try {
        std::optional<std::string> bytes = platform::encodeText(stream.text, stream.encoding);
        if (!bytes) return ERROR_NO_UNICODE_TRANSLATION;
        return platform::replaceHostFile(stream.hostPath, *bytes);
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

struct Mode {
    bool reading = false;
    std::optional<FileEncoding> chosen;
};

std::optional<FileEncoding> chosenEncoding(std::u16string_view ccs) {
    if (ccs == u"UTF-8") return FileEncoding{};
    if (ccs == u"UTF-16LE" || ccs == u"UNICODE")
        return FileEncoding{TextEncoding::Utf16LittleEndian, "", true};
    return std::nullopt;
}

// Only plain reading and writing; 't' and 'b' change nothing, as there is no translation.
std::optional<Mode> modeOf(std::u16string_view m) {
    size_t comma = m.find(u',');
    std::u16string_view flags = m.substr(0, comma);
    if (flags.empty() || flags.find_first_not_of(u"rwtb", 1) != std::u16string_view::npos ||
        flags.find_first_of(u"rw", 1) != std::u16string_view::npos)
        return std::nullopt;
    if (flags[0] != u'r' && flags[0] != u'w') return std::nullopt;
    Mode mode{flags[0] == u'r', std::nullopt};
    if (comma == std::u16string_view::npos) return mode;
    std::u16string_view rest = m.substr(comma + 1);
    rest.remove_prefix(std::min(rest.find_first_not_of(u' '), rest.size()));
    if (mode.reading || !rest.starts_with(u"ccs=")) return std::nullopt;
    mode.chosen = chosenEncoding(rest.substr(4));
    if (!mode.chosen) return std::nullopt;
    return mode;
}

bool isLive(DeviceStream* stream) {
    return stream && streams().count(stream);
}

}  // namespace

namespace device_io {

Stream* _wfopen(LPCWSTR path, LPCWSTR mode) {
    if (!path || !mode) return failed(ERROR_INVALID_PARAMETER);
    std::optional<Mode> parsed = modeOf(platform::viewOf(mode));
    if (!parsed) return failed(ERROR_INVALID_PARAMETER);
    bool reading = parsed->reading;
    // A save replaces the entry itself, so a link there is replaced rather than followed.
    platform::HostTarget host = platform::confinedHostPath(
        platform::viewOf(path), reading ? platform::LastName::Followed : platform::LastName::Kept);
    if (host.error != ERROR_SUCCESS) return failed(host.error);
    try {
        platform::HostTarget current =
            reading ? host : platform::confinedHostPath(platform::viewOf(path));
        if (current.error != ERROR_SUCCESS) current = host;
        DeviceStream* stream = reading ? openForReading(host.path)
                                       : openForWriting(host.path, current.path, parsed->chosen);
        if (stream) streams().insert(stream);
        return stream;
    } catch (const std::bad_alloc&) {
        return failed(ERROR_NOT_ENOUGH_MEMORY);
    }
}

WCHAR* fgetws(WCHAR* buffer, int count, DeviceStream* stream) {
    if (!buffer || count <= 0 || !isLive(stream) || stream->writing) return nullptr;
    if (count == 1) {
        buffer[0] = 0;
        return buffer;
    }
    const std::u16string& text = stream->text;
    if (stream->position >= text.size()) return nullptr;
    size_t limit = std::min(text.size() - stream->position, static_cast<size_t>(count - 1));
    size_t n = 0;
    while (n < limit) {
        buffer[n] = text[stream->position + n];
        if (buffer[n++] == u'\n') break;
    }
    buffer[n] = 0;
    stream->position += n;
    return buffer;
}

int fputws(LPCWSTR text, DeviceStream* stream) {
    if (!text || !isLive(stream) || !stream->writing) return EOF;
    try {
        stream->text += platform::viewOf(text);
    } catch (const std::bad_alloc&) {
        stream->failed = true;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return EOF;
    }
    return 0;
}

int fclose(DeviceStream* stream) {
    if (!isLive(stream)) return EOF;
    streams().erase(stream);
    int result = 0;
    if (stream->writing && stream->failed) result = EOF;
    if (stream->writing && !stream->failed) {
        DWORD error = replaceWithText(*stream);
        SetLastError(error);
        if (error != ERROR_SUCCESS) result = EOF;
    }
    delete stream;
    return result;
}

}  // namespace device_io

BOOL DeviceStreamEncoding(DeviceStream* stream, char* name, DWORD capacity, BOOL* exact) {
    if (!isLive(stream) || !name || capacity == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string shown = platform::encodingName(stream->encoding);
    if (shown.size() >= capacity) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::copy(shown.begin(), shown.end(), name);
    name[shown.size()] = 0;
    if (exact) *exact = stream->encoding.exact ? TRUE : FALSE;
    return TRUE;
}
