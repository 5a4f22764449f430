// Fuzzes reading a memo file of any bytes: the result is a known code; a read memo fits its
// buffer, is terminated, has no line feed without its carriage return, and reads back the same
// after it is saved again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/system/device_root.h"
#include "store/memo_store.h"

namespace {

// Made once, kept alive to the end and removed at exit.
const std::string& fuzzRoot() {
    static const std::string* root = [] {
        // Every save syncs, so a TMPDIR on tmpfs keeps the fuzzer fast.
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/brenquil-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        platform::setDeviceRoot(pattern);
        auto* made = new std::string(pattern);
        std::atexit([] { std::filesystem::remove_all(fuzzRoot()); });
        return made;
    }();
    return *root;
}

void writeHostFile(const std::string& path, const std::uint8_t* data, size_t size) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void expectSound(const std::vector<WCHAR>& buffer) {
    size_t length = 0;
    while (length < buffer.size() && buffer[length] != 0) ++length;
    if (length >= buffer.size()) std::abort();
    for (size_t i = 0; i < length; ++i) {
        if (buffer[i] == u'\n' && (i == 0 || buffer[i - 1] != u'\r')) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    writeHostFile(fuzzRoot() + "/memo.txt", data, size);
    std::vector<WCHAR> buffer(kMemoCapacity, u'Z');
    int code = MemoStore::readMemo(u"\\memo.txt", buffer.data());
    if (code != 0 && code != MEMO_TOO_LARGE && code != MEMO_HOLDS_NUL) std::abort();
    if (code == MEMO_HOLDS_NUL) {
        expectSound(buffer);  // shown without its NULs, and never written back
        return 0;
    }
    if (code != 0) {
        for (WCHAR c : buffer) {
            if (c != u'Z') std::abort();  // a refused read touched the buffer
        }
        return 0;
    }
    expectSound(buffer);
    int written = MemoStore::writeMemo(u"\\memo.txt", buffer.data());
    // A file no encoding gives back is not saved over unasked; the save in UTF-8 that the user
    // agrees to is, unless UTF-8 cannot hold the text either (a lone surrogate of UTF-16).
    if (written == MEMO_NOT_EXACT)
        written = MemoStore::writeMemo(u"\\memo.txt", buffer.data(), true);
    if (written == MEMO_ENCODING_CANNOT_HOLD) return 0;
    if (written != 0) std::abort();
    std::vector<WCHAR> again(kMemoCapacity, u'Z');
    if (MemoStore::readMemo(u"\\memo.txt", again.data()) != 0) std::abort();
    if (std::u16string(again.data()) != std::u16string(buffer.data())) std::abort();
    return 0;
}
