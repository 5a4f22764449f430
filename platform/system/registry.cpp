// The registry: keys and values kept in one UTF-8 text file of the device root, read before
// every operation (another instance may have changed it) and written by atomic replacement.
//
// File form:   [HKEY_LOCAL_MACHINE\Software\Apps]
//              "InstallDir"=sz:"\Program Files\Brenquil"
//              "Count"=dword:0000002a
//              "Blob"=hex(3):01,ff
// Names and texts escape control characters, '%' and '"' as %XX of their UTF-8 bytes.
#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "platform/api/system.h"
#include "platform/api/window.h"
#include "platform/base/text.h"
#include "platform/system/device_root.h"
#include "platform/system/regular_file.h"
#include "platform/system/replace_file.h"

namespace {

using platform::fromUtf8;
using platform::toUtf8;

struct Value {
    std::u16string name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;  // for REG_SZ and REG_EXPAND_SZ: UTF-16 units, terminator included
};

// Keys form a flat list, not a tree: each one carries its whole path, and parent and child are
// related only by path prefix. A listed key's parents need not be listed themselves.
struct Key {
    std::u16string path;  // "HKEY_LOCAL_MACHINE\Software\Apps", as first created
    std::vector<Value> values;
};

// A snapshot that lives for one call. Each function that looks up or changes keys loads its own,
// so pointers from findKey and findValue must not outlive that call.
struct Registry {
    std::vector<Key> keys;
    // The file there could not be read as a registry (not a regular file, too long, or
    // leading outside the root): the registry starts empty and is never saved over it.
    bool refused = false;
};

// What a handle from newHandle points to. It holds a path and not a Key pointer, because the next
// call works on a freshly loaded Registry; the key may be gone from the file while the handle is
// still open.
struct OpenKey {
    std::u16string path;
};

// The handles now open. A handle is looked up here by address before it is read through, so an
// address that is not in the set gives ERROR_INVALID_HANDLE without being dereferenced.
std::set<OpenKey*>& openKeys() {
    // Never destroyed, so what is still open at exit stays reachable.
    static auto* keys = new std::set<OpenKey*>;
    return *keys;
}

// Key and value names compare ignoring case, by Unicode case folding.
bool sameName(std::u16string_view a, std::u16string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    int result = u_strCaseCompare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                                  static_cast<int32_t>(b.size()), U_FOLD_CASE_DEFAULT, &status);
    // A comparison that fails counts as different names.
    return U_SUCCESS(status) && result == 0;
}

// A registry of every value the program writes takes a few hundred bytes.
constexpr size_t kMaxRegistryBytes = 64 * 1024;

// Loading asks for the last name followed, saving for the last name kept, because the save renames
// a new file over the entry itself.
platform::HostTarget registryFile(platform::LastName last) {
    return platform::confinedHostPath(u"\\" + fromUtf8(platform::kRegistryFileName), last);
}

// ---- Text form ------------------------------------------------------------------------------

std::string escaped(std::u16string_view text) {
    std::string out;
    for (unsigned char c : toUtf8(text)) {
        // Escaping the quote lets quoted() take the next one as the end of the text, escaping '%'
        // tells a literal percent from an escape, and escaping line breaks keeps a value on one
        // line. The text 5% is written as 5%25; bytes of 0x80 and above pass unchanged.
        if (c < 0x20 || c == 0x7F || c == '%' || c == '"') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reverses escaped. The bytes are gathered first and decoded together, since one character can
// span several escapes: %C3%A9 is two bytes but one letter. A '%' without two hex digits after it
// stays as it is, so a hand-written 5% still reads as 5%.
std::u16string unescaped(std::string_view text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
            hexDigit(text[i + 2]) >= 0) {
            bytes += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return fromUtf8(bytes);
}

// Adds the terminator that the stored form of a text includes: "ab" gives 6 bytes, the last two
// zero.
std::vector<BYTE> textData(std::u16string_view text) {
    std::vector<BYTE> data((text.size() + 1) * sizeof(char16_t), 0);
    std::memcpy(data.data(), text.data(), text.size() * sizeof(char16_t));
    return data;
}

// Drops the terminator, and any further zeros at the end, so that the file holds the bare text. An
// odd last byte is ignored by the division.
std::u16string textOf(const std::vector<BYTE>& data) {
    std::u16string text(data.size() / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), data.data(), text.size() * sizeof(char16_t));
    while (!text.empty() && text.back() == 0) text.pop_back();
    return text;
}

bool isText(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

std::string valueLine(const Value& v) {
    std::string line = "\"" + escaped(v.name) + "\"=";
    if (v.type == REG_SZ) return line + "sz:\"" + escaped(textOf(v.data)) + "\"";
    if (v.type == REG_EXPAND_SZ) return line + "expand_sz:\"" + escaped(textOf(v.data)) + "\"";
    // The size is checked again because a hand-written hex(4) line can give a REG_DWORD of another
    // length; such a value is written back as hex, with its bytes unchanged.
    if (v.type == REG_DWORD && v.data.size() == sizeof(DWORD)) {
        DWORD n;
        std::memcpy(&n, v.data.data(), sizeof n);
        char hex[16];
        std::snprintf(hex, sizeof hex, "dword:%08x", n);
        return line + hex;
    }
    line += "hex(" + std::to_string(v.type) + "):";
    for (size_t i = 0; i < v.data.size(); ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, i ? ",%02x" : "%02x", v.data[i]);
        line += hex;
    }
    return line;
}

// A header has to come before its values, since parse gives each value to the last header it has
// read.
std::string textForm(const Registry& registry) {
    std::string out;
    for (const Key& key : registry.keys) {
        out += "[" + escaped(key.path) + "]\n";
        for (const Value& v : key.values) out += valueLine(v) + "\n";
        out += "\n";
    }
    return out;
}

// Reads `"text"` at the start of s; gives the text and moves s past it.
std::optional<std::u16string> quoted(std::string_view& s) {
    if (s.empty() || s[0] != '"') return std::nullopt;
    size_t close = s.find('"', 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::u16string text = unescaped(s.substr(1, close - 1));
    s.remove_prefix(close + 1);
    return text;
}

// Commas between bytes are optional: 01,ff and 01ff both give 1 and 255. Half a byte, as in 01,f,
// rejects the whole value, while an empty text is a value without data.
std::optional<std::vector<BYTE>> hexBytes(std::string_view s) {
    std::vector<BYTE> bytes;
    while (!s.empty()) {
        if (s.size() < 2 || hexDigit(s[0]) < 0 || hexDigit(s[1]) < 0) return std::nullopt;
        bytes.push_back(static_cast<BYTE>(hexDigit(s[0]) * 16 + hexDigit(s[1])));
        s.remove_prefix(2);
        if (!s.empty() && s[0] == ',') s.remove_prefix(1);
    }
    return bytes;
}

// Moves s only on a match, so parseValue can try one type tag after another on the same text.
bool consume(std::string_view& s, std::string_view prefix) {
    if (s.substr(0, prefix.size()) != prefix) return false;
    s.remove_prefix(prefix.size());
    return true;
}

std::optional<Value> parseValue(std::string_view line) {
    Value v;
    auto name = quoted(line);
    if (!name || !consume(line, "=")) return std::nullopt;
    v.name = *name;
    bool expand = consume(line, "expand_sz:");
    if (expand || consume(line, "sz:")) {
        v.type = expand ? REG_EXPAND_SZ : REG_SZ;
        auto text = quoted(line);
        if (!text) return std::nullopt;
        // The file holds no terminator; textData puts it back.
        v.data = textData(*text);
        return v;
    }
    if (consume(line, "dword:")) {
        // Reading stops at the first character that is not a hex digit, and no digits at all give
        // 0.
        DWORD n = static_cast<DWORD>(std::strtoul(std::string(line).c_str(), nullptr, 16));
        v.type = REG_DWORD;
        v.data.resize(sizeof n);
        std::memcpy(v.data.data(), &n, sizeof n);
        return v;
    }
    if (!consume(line, "hex(")) return std::nullopt;
    // For hex(3):01,ff the text left here is 3):01,ff, so close is 1, the type is the decimal 3
    // before it, and the bytes start at position 3.
    size_t close = line.find("):");
    if (close == std::string_view::npos) return std::nullopt;
    v.type =
        static_cast<DWORD>(std::strtoul(std::string(line.substr(0, close)).c_str(), nullptr, 10));
    auto bytes = hexBytes(line.substr(close + 2));
    if (!bytes) return std::nullopt;
    v.data = *bytes;
    return v;
}

Registry parse(std::string_view text) {
    Registry registry;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        // Accepts a file edited with CRLF line ends; otherwise the '\r' would hide the closing
        // bracket of a header.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only the outermost brackets count, so a ']' inside a key name needs no escape. A value
        // line starts with a quote and cannot be taken for a header.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            registry.keys.push_back(
                {unescaped(std::string_view(line).substr(1, line.size() - 2)), {}});
            continue;
        }
        // Lines ahead of the first header belong to no key and are skipped.
        if (registry.keys.empty()) continue;
        // A line that does not parse is left out and reading goes on. As save writes only what is
        // in the Registry, such a line is gone from the file after the next save.
        if (auto v = parseValue(line)) {
            registry.keys.back().values.push_back(std::move(*v));
        }
    }
    return registry;
}

// ---- Loading and saving ---------------------------------------------------------------------

// Gives the registry: empty when the file does not exist yet, and empty and refused when what
// is there cannot be read as one.
LONG load(Registry& registry) {
    registry = {};
    platform::HostTarget file = registryFile(platform::LastName::Followed);
    DWORD error = file.error;
    std::optional<std::string> bytes;
    if (error == ERROR_SUCCESS)
        bytes = platform::readRegularFile(file.path, kMaxRegistryBytes, error);
    if (bytes) {
        registry.keys = parse(*bytes).keys;
        return ERROR_SUCCESS;
    }
    // A missing file is the normal first start and may be created by save. Any other error sets
    // refused, yet the call still succeeds: lookups then see an empty registry, and save is what
    // reports the refusal.
    registry.refused = error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
    return ERROR_SUCCESS;
}

LONG save(const Registry& registry) {
    if (registry.refused) return ERROR_ACCESS_DENIED;
    platform::HostTarget file = registryFile(platform::LastName::Kept);
    if (file.error != ERROR_SUCCESS) return static_cast<LONG>(file.error);
    return static_cast<LONG>(platform::replaceHostFile(file.path, textForm(registry)));
}

// ---- Keys -----------------------------------------------------------------------------------

std::optional<std::u16string> rootName(HKEY key) {
    if (key == HKEY_CLASSES_ROOT) return u"HKEY_CLASSES_ROOT";
    if (key == HKEY_CURRENT_USER) return u"HKEY_CURRENT_USER";
    if (key == HKEY_LOCAL_MACHINE) return u"HKEY_LOCAL_MACHINE";
    if (key == HKEY_USERS) return u"HKEY_USERS";
    return std::nullopt;
}

std::optional<std::u16string> pathOfHandle(HKEY key) {
    // Root handles are fixed constants and not OpenKey pointers, so they are recognised before the
    // cast.
    if (auto name = rootName(key)) return name;
    auto* open = reinterpret_cast<OpenKey*>(key);
    if (!openKeys().count(open)) return std::nullopt;
    return open->path;
}

// The sub-key's names; none for an empty name inside the path. A leading or trailing
// backslash is allowed.
std::optional<std::vector<std::u16string>> namesOf(LPCWSTR subKey) {
    std::u16string_view rest = platform::viewOf(subKey);
    if (!rest.empty() && rest.front() == u'\\') rest.remove_prefix(1);
    if (!rest.empty() && rest.back() == u'\\') rest.remove_suffix(1);
    std::vector<std::u16string> names;
    while (!rest.empty()) {
        size_t end = rest.find(u'\\');
        std::u16string_view name = rest.substr(0, end);
        if (name.empty()) return std::nullopt;
        names.emplace_back(name);
        rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
    }
    return names;
}

// The pointer leads into registry.keys and is no longer valid after a push_back there. If a file
// lists a path twice, the first entry is the one found.
Key* findKey(Registry& registry, std::u16string_view path) {
    for (Key& key : registry.keys) {
        if (sameName(key.path, path)) return &key;
    }
    return nullptr;
}

Value* findValue(Key& key, LPCWSTR name) {
    for (Value& v : key.values) {
        if (sameName(v.name, platform::viewOf(name))) return &v;
    }
    return nullptr;
}

bool isRootPath(std::u16string_view path) {
    return path.find(u'\\') == std::u16string_view::npos;
}

// Each call makes a separate handle, even for a path already open. The set and the caller share
// the pointer until RegCloseKey erases and deletes it.
HKEY newHandle(std::u16string path) {
    auto* open = new OpenKey{std::move(path)};
    openKeys().insert(open);
    return reinterpret_cast<HKEY>(open);
}

// A key exists when it is listed or when a key below it is (a hand-written file may list
// only the deepest keys).
bool keyExists(Registry& registry, std::u16string_view path) {
    // A root exists without being listed.
    if (isRootPath(path) || findKey(registry, path)) return true;
    // The added backslash limits the match to whole names: without it, a listed
    // HKEY_USERS\Software would make HKEY_USERS\Soft exist.
    std::u16string prefix = std::u16string(path) + u"\\";
    for (const Key& key : registry.keys) {
        if (key.path.size() > prefix.size() &&
            sameName(std::u16string_view(key.path).substr(0, prefix.size()), prefix))
            return true;
    }
    return false;
}

// Finds the key below base that sub-key names; with create, makes it and its parents.
LONG resolve(Registry& registry, HKEY base, LPCWSTR subKey, bool create, std::u16string& path,
             bool& created) {
    auto basePath = pathOfHandle(base);
    if (!basePath) return ERROR_INVALID_HANDLE;
    auto names = namesOf(subKey);
    if (!names) return ERROR_INVALID_PARAMETER;
    path = *basePath;
    created = false;
    for (const std::u16string& name : *names) {
        path += u"\\" + name;
        if (Key* listed = findKey(registry, path)) {
            // Takes over the listed spelling, so that keys created below it repeat the parent's
            // case: with HKEY_USERS\Software listed, software\apps becomes
            // HKEY_USERS\Software\apps.
            path = listed->path;
            continue;
        }
        // A parent implied by a deeper key is passed through without being listed.
        if (keyExists(registry, path)) continue;
        if (!create) return ERROR_FILE_NOT_FOUND;
        // The addition is in memory only; the caller has to save it. Once one name is missing, all
        // names below it are missing too, so created also tells that the last key is new.
        registry.keys.push_back({path, {}});
        created = true;
    }
    return ERROR_SUCCESS;
}

// The type is given in every case, even when the data does not fit. A null data asks for the size
// alone, and a buffer that is too small gets the needed size and no bytes. Data without a size is
// an error, as its room is unknown.
LONG copyOut(const Value& v, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
    if (type) *type = v.type;
    DWORD size = static_cast<DWORD>(v.data.size());
    if (!dataSize) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    if (!data) {
        *dataSize = size;
        return ERROR_SUCCESS;
    }
    if (*dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    if (size) std::memcpy(data, v.data.data(), size);
    *dataSize = size;
    return ERROR_SUCCESS;
}

std::optional<Value> valueFrom(LPCWSTR name, DWORD type, const BYTE* data, DWORD size) {
    Value v;
    v.name = std::u16string(platform::viewOf(name));
    v.type = type;
    // Guarantees that a REG_DWORD set through the API has exactly four bytes.
    if (type == REG_DWORD && size != sizeof(DWORD)) return std::nullopt;
    if (isText(type)) {
        // Works in whole UTF-16 units, so an odd last byte is dropped. Eight bytes holding a, b,
        // zero, c are stored as "ab" and its terminator, six bytes.
        std::u16string text(size / sizeof(char16_t), u'\0');
        if (data) std::memcpy(text.data(), data, text.size() * sizeof(char16_t));
        // Stored as given up to its terminator, and always terminated.
        text.resize(std::min(text.size(), text.find(u'\0')));
        v.data = textData(text);
        return v;
    }
    if (data) v.data.assign(data, data + size);
    return v;
}

}  // namespace

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, DWORD, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Registry registry;
    if (LONG error = load(registry)) return error;
    std::u16string path;
    bool created = false;
    if (LONG error = resolve(registry, key, subKey, false, path, created)) return error;
    *result = newHandle(path);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, DWORD, void*, HKEY* result,
                     LPDWORD disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Registry registry;
    if (LONG error = load(registry)) return error;
    std::u16string path;
    bool created = false;
    if (LONG error = resolve(registry, key, subKey, true, path, created)) return error;
    // Opening an existing key leaves the file untouched. The handle is made only after the save,
    // so a failed save leaves none behind.
    if (created) {
        if (LONG error = save(registry)) return error;
    }
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = newHandle(path);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize) {
    auto path = pathOfHandle(key);
    if (!path) return ERROR_INVALID_HANDLE;
    Registry registry;
    if (LONG error = load(registry)) return error;
    Key* found = findKey(registry, *path);
    // A root, or a parent implied only by deeper keys, can be open without being listed; it has no
    // values to find.
    if (!found) return ERROR_FILE_NOT_FOUND;
    Value* v = findValue(*found, valueName);
    if (!v) return ERROR_FILE_NOT_FOUND;
    return copyOut(*v, type, data, dataSize);
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data,
                    DWORD dataSize) {
    auto path = pathOfHandle(key);
    if (!path) return ERROR_INVALID_HANDLE;
    if (!data && dataSize) return ERROR_INVALID_PARAMETER;
    auto value = valueFrom(valueName, type, data, dataSize);
    if (!value) return ERROR_INVALID_PARAMETER;
    Registry registry;
    if (LONG error = load(registry)) return error;
    Key* found = findKey(registry, *path);
    // An implied parent also gets its own entry here, with its first value.
    if (!found) {
        // Values of a root key, or of a key removed by another instance since it was opened.
        registry.keys.push_back({*path, {}});
        // Taken after the push_back, which may have moved the keys.
        found = &registry.keys.back();
    }
    // The existing entry keeps its place and the spelling of its name; only type and data change.
    if (Value* existing = findValue(*found, valueName)) {
        existing->type = value->type;
        existing->data = std::move(value->data);
    } else {
        found->values.push_back(std::move(*value));
    }
    return save(registry);
}

LONG RegCloseKey(HKEY key) {
    // Root handles are never in the set and own nothing, so closing one does nothing and may be
    // repeated.
    if (rootName(key)) return ERROR_SUCCESS;
    auto* open = reinterpret_cast<OpenKey*>(key);
    if (!openKeys().erase(open)) return ERROR_INVALID_HANDLE;
    delete open;
    return ERROR_SUCCESS;
}
