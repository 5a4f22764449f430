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
    platform::TextEncoding encoding = platform::TextEncoding::Utf8;
    bool failed = false;  // a write that failed: fclose then keeps the old file
};

namespace {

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
    return new DeviceStream{false, host, platform::decodeText(*bytes), 0, TextEncoding::Utf8};
}

// The save replaces host; its text so far is at current, where a link there leads.
DeviceStream* openForWriting(const std::string& host, const std::string& current) {
    struct stat st {};
    if (platform::statResolved(folderOf(host), st) != 0 || !S_ISDIR(st.st_mode))
        return failed(ERROR_PATH_NOT_FOUND);
    TextEncoding encoding = TextEncoding::Utf8;
    if (lstat(current.c_str(), &st) == 0) {
        DWORD error = ERROR_SUCCESS;
        int fd = platform::openRegularFile(current, error);
        if (fd < 0) return failed(ERROR_ACCESS_DENIED);
        auto start = platform::readPrefix(fd, kEncodingProbeBytes);
        close(fd);
        if (!start) return failed(ERROR_ACCESS_DENIED);
        encoding = platform::encodingOfStart(*start);
    }
    return new DeviceStream{true, host, {}, 0, encoding};
}

DWORD replaceWithText(const DeviceStream& stream) {
    try {
        return platform::replaceHostFile(stream.hostPath,
                                         platform::encodeText(stream.text, stream.encoding));
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

bool isLive(DeviceStream* stream) {
    return stream && streams().count(stream);
}

}  // namespace

namespace device_io {

Stream* _wfopen(LPCWSTR path, LPCWSTR mode) {
    if (!path || !mode) return failed(ERROR_INVALID_PARAMETER);
    std::u16string_view m = platform::viewOf(mode);
    // Only plain reading and writing; 't' and 'b' change nothing, as there is no translation.
    if (m.empty() || m.find_first_not_of(u"rwtb", 1) != std::u16string_view::npos ||
        m.find_first_of(u"rw", 1) != std::u16string_view::npos)
        return failed(ERROR_INVALID_PARAMETER);
    if (m[0] != u'r' && m[0] != u'w') return failed(ERROR_INVALID_PARAMETER);
    bool reading = m[0] == u'r';
    // A save replaces the entry itself, so a link there is replaced rather than followed.
    platform::HostTarget host = platform::confinedHostPath(
        platform::viewOf(path), reading ? platform::LastName::Followed : platform::LastName::Kept);
    if (host.error != ERROR_SUCCESS) return failed(host.error);
    try {
        platform::HostTarget current =
            reading ? host : platform::confinedHostPath(platform::viewOf(path));
        if (current.error != ERROR_SUCCESS) current = host;
        DeviceStream* stream =
            reading ? openForReading(host.path) : openForWriting(host.path, current.path);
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
