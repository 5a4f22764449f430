#include "config/settings.h"

#include <iniparser.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "config/ini_check.h"
#include "config/ini_format.h"
#include "config/settings_keys.h"
#include "config/text_field.h"
#include "config/utf8.h"
#include "platform/api/files.h"
#include "platform/api/ini_support.h"
#include "platform/api/system.h"
#include "platform/api/window.h"

using namespace config;

namespace {
constexpr size_t kHostPathCapacity = 4096;

std::string lowered(std::string_view key) {
    std::string out(key);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Adds the key's section ("macro" of "Macro:macro.date") unless the store has it, so that the
// dump writes the key: it writes no key whose section entry is missing.
void addSectionOf(dictionary* d, std::string_view key) {
    size_t colon = key.find(':');
    if (colon == std::string_view::npos) return;
    std::string section = lowered(key.substr(0, colon));
    if (iniparser_find_entry(d, section.c_str()) == 0) iniparser_set(d, section.c_str(), nullptr);
}

struct FieldReader {
    const dictionary* d;

    template <class T>
    void number(const std::string& key, T& field, int byDefault, int) {
        // The field's width cuts the value: higher bits are dropped.
        field = static_cast<T>(iniparser_getint(d, key.c_str(), byDefault));
    }
    void colour(const std::string& key, COLORREF& field, COLORREF byDefault) {
        field =
            static_cast<COLORREF>(iniparser_getint(d, key.c_str(), static_cast<int>(byDefault)));
    }
    void boolean(const std::string& key, BOOL& field, BOOL byDefault) {
        field = iniparser_getboolean(d, key.c_str(), byDefault);
    }
    template <size_t N>
    void text(const std::string& key, WCHAR (&field)[N], std::u16string_view byDefault) {
        const char* value = iniparser_getstring(d, key.c_str(), nullptr);
        copyToField(field, value ? std::u16string_view(utf16Of(value)) : byDefault);
    }
};

// Fills a store with every section and key at the value a new device's INI file carries.
struct DefaultWriter {
    dictionary* d;

    void set(const std::string& key, const std::string& value) {
        addSectionOf(d, key);
        iniparser_set(d, key.c_str(), value.c_str());
    }
    template <class T>
    void number(const std::string& key, T&, int, int provisioned) {
        set(key, std::to_string(provisioned));
    }
    void colour(const std::string& key, COLORREF&, COLORREF byDefault) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%x", byDefault);
        set(key, text);
    }
    void boolean(const std::string& key, BOOL&, BOOL byDefault) {
        set(key, byDefault ? "true" : "false");
    }
    template <size_t N>
    void text(const std::string& key, WCHAR (&)[N], std::u16string_view byDefault) {
        set(key, utf8Of(byDefault));
    }
};

std::string savedValueOf(const char* value, std::string_view writtenKey) {
    if (!value) return std::string();
    // "[key = value]" would load as a section header.
    bool looksLikeSection = !writtenKey.empty() && writtenKey.front() == '[';
    return savedFormOf(value, valueOffsetOf(writtenKey), looksLikeSection);
}

// A key name that loads back as itself from "name = value". Names from a loaded file are all
// such, except those cut out of a section named with a colon.
// The characters the loader strips from both ends of a name.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

bool strippedName(std::string_view name) {
    return !name.empty() && !isBlank(name.front()) && !isBlank(name.back());
}

bool writableKeyName(std::string_view name) {
    if (!strippedName(name) || name.find('=') != std::string_view::npos) return false;
    // Even with its value cut away, the line "name = " must fit the loader's line limit.
    if (valueOffsetOf(name) > kMaxIniLineBytes) return false;
    return name.front() != ';' && name.front() != '#';
}

// A section name that loads back as itself from "[name]"; a name with a colon ("[a:]") would
// also dump a key line without a name, which does not load.
bool writableSection(std::string_view name) {
    return strippedName(name) && name.find(':') == std::string_view::npos;
}

// A copy of the store for the dump: the sections it can write and the keys of those sections,
// their values in the form the loader reads back as written. A store without any section gets
// the sections its keys name, since the dump's full-key form would not load back as the same
// keys; otherwise keys of a section that is not in the store are not written.
dictionary* sectionedCopyOf(const dictionary* d) {
    dictionary* copy = dictionary_new(0);
    if (!copy) return nullptr;
    bool addSections = iniparser_getnsec(d) == 0;
    bool failed = false;
    for (ssize_t i = 0; i < d->size && !failed; ++i) {
        const char* key = d->key[i];
        if (!key || key[0] == ':') continue;
        std::string_view full = key;
        size_t colon = full.find(':');
        if (!d->val[i]) {
            bool section = colon == std::string_view::npos && writableSection(full);
            failed = section && dictionary_set(copy, key, nullptr) != 0;
            continue;
        }
        if (colon == std::string_view::npos || !writableKeyName(full.substr(colon + 1))) continue;
        std::string section(full.substr(0, colon));
        if (!writableSection(section)) continue;
        bool known = iniparser_find_entry(copy, section.c_str()) == 1;
        if (!known && !addSections && iniparser_find_entry(d, section.c_str()) == 0) continue;
        if (!known) failed = dictionary_set(copy, section.c_str(), nullptr) != 0;
        std::string saved = savedValueOf(d->val[i], full.substr(colon + 1));
        failed = failed || dictionary_set(copy, key, d->val[i] ? saved.c_str() : nullptr) != 0;
    }
    if (!failed) return copy;
    dictionary_del(copy);
    return nullptr;
}

// Keys that came before any section header: written first, so they load back as they were.
std::string sectionlessLinesOf(const dictionary* d) {
    std::string lines;
    for (ssize_t i = 0; i < d->size; ++i) {
        const char* key = d->key[i];
        if (!key || key[0] != ':' || !d->val[i] || !writableKeyName(key + 1)) continue;
        std::string written = key + 1;
        std::string line = written;
        if (line.size() < kKeyColumn) line.resize(kKeyColumn, ' ');
        lines += line + " = " + savedValueOf(d->val[i], written) + "\n";
    }
    return lines;
}

// The loader says why it rejects a file on stderr; the program says it once, in its own words.
int quietLoader(const char*, ...) {
    return 0;
}

// The line the loader rejects in the file at path, where the file can be read again.
std::optional<int> rejectedLineOf(LPCWSTR path) {
    std::string bytes(Settings::kMaxIniBytes, '\0');
    DWORD size = 0;
    if (!DeviceReadFile(path, bytes.data(), Settings::kMaxIniBytes, &size)) return std::nullopt;
    bytes.resize(size);
    return firstRejectedLine(bytes);
}

std::u16string numberedName(std::u16string_view path, int n) {
    std::u16string name = std::u16string(path) + u".unreadable";
    if (n == 1) return name;
    std::string digits = "." + std::to_string(n);
    return name + std::u16string(digits.begin(), digits.end());
}

std::optional<std::string> dumpedBytesOf(const dictionary* d) {
    FILE* stream = OpenMemoryStream();
    if (!stream) return std::nullopt;
    iniparser_dump_ini(d, stream);
    std::string bytes;
    if (!CloseMemoryStream(stream, &bytes)) return std::nullopt;
    return bytes;
}
}  // namespace

Settings::~Settings() {
    if (ini) iniparser_freedict(ini);
}

void Settings::replaceStore(dictionary* store) {
    if (ini) iniparser_freedict(ini);
    ini = store;
}

void Settings::readFields() {
    FieldReader reader{ini};
    visitSettingsKeys(*this, reader);
}

bool Settings::load(std::u16string_view path) {
    copyToField(iniPath, path);
    // A path that iniPath cannot hold would be saved to another file than it was read from.
    if (path.size() >= kPathCapacity) return false;
    char host[kHostPathCapacity];
    HANDLE file = DeviceOpenForLibrary(iniPath, kMaxIniBytes, host, sizeof host);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            problems_.push_back({std::u16string(path), error, std::nullopt});
        return false;
    }
    iniparser_set_error_callback(quietLoader);
    dictionary* store = iniparser_load(host);
    CloseHandle(file);
    if (!store) {
        problems_.push_back({std::u16string(path), ERROR_INVALID_DATA, rejectedLineOf(iniPath)});
        return false;
    }
    replaceStore(store);
    readFields();
    return true;
}

void Settings::loadDefaults(std::u16string_view path) {
    copyToField(iniPath, path);
    dictionary* store = dictionary_new(0);
    if (!store) return;
    DefaultWriter writer{store};
    visitSettingsKeys(*this, writer);
    replaceStore(store);
    readFields();
}

// Moves the file that did not load to the first free NAME.unreadable[.N]; MoveFileW never
// replaces, so an earlier kept file stays too.
bool Settings::keepUnreadable() {
    keptAs_.clear();
    auto problem = std::find_if(problems_.begin(), problems_.end(),
                                [this](const IniLoadProblem& p) { return p.path == iniPath; });
    if (problem == problems_.end()) return true;
    for (int n = 1; n < 1000; ++n) {
        std::u16string target = numberedName(iniPath, n);
        if (target.size() >= kPathCapacity) return false;
        bool moved = MoveFileW(iniPath, target.c_str()) != FALSE;
        DWORD error = moved ? ERROR_SUCCESS : GetLastError();
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) continue;
        // Kept, or gone since: nothing is left to write over.
        if (!moved && error != ERROR_FILE_NOT_FOUND) return false;
        if (moved) keptAs_ = target;
        problems_.erase(problem);
        return true;
    }
    return false;
}

bool Settings::save() {
    if (!ini || !keepUnreadable()) return false;
    try {
        StoreCopy copy(sectionedCopyOf(ini));
        if (!copy) return false;
        std::optional<std::string> bytes = dumpedBytesOf(copy.get());
        if (!bytes) return false;
        bytes->insert(0, sectionlessLinesOf(ini));
        return DeviceReplaceFile(iniPath, bytes->data(), static_cast<DWORD>(bytes->size())) !=
               FALSE;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void Settings::StoreDeleter::operator()(dictionary* store) const {
    if (store) dictionary_del(store);
}

Settings::StoreCopy Settings::copyStore() const {
    if (!ini) return nullptr;
    StoreCopy copy(dictionary_new(0));
    if (!copy) return nullptr;
    for (ssize_t i = 0; i < ini->size; ++i) {
        if (!ini->key[i]) continue;
        if (dictionary_set(copy.get(), ini->key[i], ini->val[i]) != 0) return nullptr;
    }
    return copy;
}

void Settings::restoreStore(StoreCopy copy) {
    if (copy) replaceStore(copy.release());
}

int Settings::getInt(std::string_view key) const {
    return iniparser_getint(ini, lowered(key).c_str(), 0);
}

std::optional<std::u16string> Settings::getString(std::string_view key) const {
    const char* value = iniparser_getstring(ini, lowered(key).c_str(), nullptr);
    if (!value) return std::nullopt;
    return utf16Of(value);
}

void Settings::setInt(std::string_view key, int value) {
    setString(key, utf16Of(std::to_string(value)));
}

void Settings::setHex(std::string_view key, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    setString(key, utf16Of(text));
}

void Settings::setBool(std::string_view key, int flag) {
    setString(key, flag == 1 ? u"true" : u"false");
}

void Settings::addSectionOf(std::string_view key) {
    if (ini) ::addSectionOf(ini, key);
}

void Settings::setString(std::string_view key, std::u16string_view text) {
    if (!ini) return;
    iniparser_set(ini, lowered(key).c_str(), utf8Of(text).c_str());
}
