#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/api/ini_support.h"

namespace {
struct Buffer {
    char* data = nullptr;
    size_t size = 0;
};

// open_memstream writes the buffer's address and size into the record on every flush, so the
// record must stay where it is until the stream is closed.
std::map<FILE*, Buffer*>& openStreams() {
    // Never destroyed, so what is still open at exit stays reachable.
    static auto* streams = new std::map<FILE*, Buffer*>;
    return *streams;
}
}  // namespace

FILE* OpenMemoryStream() {
    auto* buffer = new Buffer;
    FILE* stream = open_memstream(&buffer->data, &buffer->size);
    if (!stream) {
        delete buffer;
        return nullptr;
    }
    openStreams()[stream] = buffer;
    return stream;
}

BOOL CloseMemoryStream(FILE* stream, std::string* bytes) {
    auto found = openStreams().find(stream);
    if (found == openStreams().end()) return FALSE;
    Buffer* buffer = found->second;
    openStreams().erase(found);
    bool failed = ferror(stream) != 0;
    failed = fclose(stream) != 0 || failed;
    if (!failed && bytes) bytes->assign(buffer->data ? buffer->data : "", buffer->size);
    if (failed && bytes) bytes->clear();
    free(buffer->data);
    delete buffer;
    return failed ? FALSE : TRUE;
}
