// Wide-character text streams over device files. A reading stream decodes the whole file when
// it opens; a writing stream collects its text and replaces the file atomically when it closes,
// so a save that fails half-way leaves the old file as it was.
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <new>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "platform/api/files.h"
#include "platform/api/window.h"
#include "platform/base/text.h"
#include "platform/system/device_root.h"
#include "platform/system/host_errors.h"
#include "platform/system/replace_file.h"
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

std::optional<std::string> hostBytes(const std::string& hostPath) {
    std::ifstream f(hostPath, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream s;
    s << f.rdbuf();
    if (f.bad()) return std::nullopt;
    return std::move(s).str();
}

std::string folderOf(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    return slash == std::string::npos ? "." : hostPath.substr(0, slash);
}

DeviceStream* openForReading(const std::string& host) {
    struct stat st {};
    if (stat(host.c_str(), &st) != 0) return failed(platform::errorFromErrno(errno));
    if (!S_ISREG(st.st_mode)) return failed(ERROR_ACCESS_DENIED);
    auto bytes = hostBytes(host);
    if (!bytes) return failed(ERROR_ACCESS_DENIED);
    return new DeviceStream{false, host, platform::decodeText(*bytes), 0, TextEncoding::Utf8};
}

DeviceStream* openForWriting(const std::string& host) {
    struct stat st {};
    if (stat(folderOf(host).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return failed(ERROR_PATH_NOT_FOUND);
    TextEncoding encoding = TextEncoding::Utf8;
    if (stat(host.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return failed(ERROR_ACCESS_DENIED);
        auto bytes = hostBytes(host);
        if (!bytes) return failed(ERROR_ACCESS_DENIED);
        encoding = platform::encodingOf(*bytes);
    }
    return new DeviceStream{true, host, {}, 0, encoding};
}

bool isLive(DeviceStream* stream) {
    return stream && streams().count(stream);
}

}  // namespace

namespace device_io {

Stream* _wfopen(LPCWSTR path, LPCWSTR mode) {
    if (!path || !mode) return failed(ERROR_INVALID_PARAMETER);
    auto host = platform::hostPathOf(platform::viewOf(path));
    if (!host) return failed(ERROR_INVALID_NAME);
    std::u16string_view m = platform::viewOf(mode);
    // Only plain reading and writing; 't' and 'b' change nothing, as there is no translation.
    if (m.empty() || m.find_first_not_of(u"rwtb", 1) != std::u16string_view::npos ||
        m.find_first_of(u"rw", 1) != std::u16string_view::npos)
        return failed(ERROR_INVALID_PARAMETER);
    DeviceStream* stream = m[0] == u'r'   ? openForReading(*host)
                           : m[0] == u'w' ? openForWriting(*host)
                                          : failed(ERROR_INVALID_PARAMETER);
    if (stream) streams().insert(stream);
    return stream;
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
        DWORD error = platform::replaceHostFile(
            stream->hostPath, platform::encodeText(stream->text, stream->encoding));
        SetLastError(error);
        if (error != ERROR_SUCCESS) result = EOF;
    }
    delete stream;
    return result;
}

}  // namespace device_io
