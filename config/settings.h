// Every configurable value of the program, copied once from the INI file into fixed-width
// fields, and the INI store those values came from.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/device_limits.h"
#include "platform/api/types.h"

struct _dictionary_;

// Why an INI file that is there did not load, for start-up to say once.
struct IniLoadProblem {
    std::u16string path;
    // ERROR_INVALID_DATA: the loader rejected a line; ERROR_FILE_TOO_LARGE: over kMaxIniBytes;
    // ERROR_ACCESS_DENIED: not a regular file, or not readable.
    DWORD error = 0;
    std::optional<int> line;  // the rejected line, where known
};

class Settings {
  public:
    static constexpr int kStyleCount = 6;    // headings 1 to 5, then normal text
    static constexpr int kHeadingCount = 5;  // styles that have an italic flag
    static constexpr int kMacroCount = 5;
    // A full INI file takes about 3 KB; a longer one is not a settings file, and loading one
    // of many keys takes time that grows with the square of their number.
    static constexpr DWORD kMaxIniBytes = 64 * 1024;

    Settings() = default;
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Reads the INI file at the device path into the store and every field. False when the
    // file was not read; the fields then keep what they held, but iniPath names this path.
    // A file that is there but does not load (not a regular file of at most kMaxIniBytes, or
    // one the loader rejects) is named by loadProblems, and no save writes over it.
    bool load(std::u16string_view path);
    // Each file that was there but did not load, in the order load tried them.
    const std::vector<IniLoadProblem>& loadProblems() const { return problems_; }

    // Gives the record the store that a new device's INI file holds (every section and key at
    // its default), for a start where no INI file loads; later saves go to path.
    void loadDefaults(std::u16string_view path);

    // Writes the whole store to iniPath atomically. A file at iniPath that did not load is
    // first kept beside it (NAME.unreadable, numbered when taken; keptUnreadableAs names it).
    // False, writing nothing, when there is no store, when that file could not be kept, or
    // when it could not be written; the old file is then whole.
    bool save();
    // Where the last save kept the file that did not load; empty when it kept none.
    const std::u16string& keptUnreadableAs() const { return keptAs_; }

    int getInt(std::string_view key) const;
    std::optional<std::u16string> getString(std::string_view key) const;
    void setInt(std::string_view key, int value);
    void setHex(std::string_view key, unsigned value);
    void setBool(std::string_view key, int flag);
    void setString(std::string_view key, std::u16string_view text);
    // Adds the key's section to the store when it lacks one; save writes no key of a section
    // that the store does not hold.
    void addSectionOf(std::string_view key);

    bool hasStore() const { return ini != nullptr; }

    // A copy of the store with its entries in their order, so that keys set for a save that
    // then failed can be put back as they were.
    struct StoreDeleter {
        void operator()(_dictionary_* store) const;
    };
    using StoreCopy = std::unique_ptr<_dictionary_, StoreDeleter>;
    // None when there is no store or no memory for the copy.
    StoreCopy copyStore() const;
    void restoreStore(StoreCopy copy);

    _dictionary_* ini = nullptr;
    WCHAR iniPath[kPathCapacity] = {};

    std::uint16_t editorBorderTop = 0;
    std::uint16_t editorBorderLeft = 0;
    std::uint16_t editorBorderRight = 0;
    std::uint16_t editorBorderBottom = 0;
    std::uint16_t treeBorderTop = 0;
    std::uint16_t treeBorderLeft = 0;
    std::uint16_t treeBorderRight = 0;
    std::uint16_t treeBorderBottom = 0;
    std::uint16_t fileListBorderTop = 0;
    std::uint16_t fileListBorderLeft = 0;
    std::uint16_t fileListBorderRight = 0;
    std::uint16_t fileListBorderBottom = 0;
    std::uint16_t previewBorderTop = 0;
    std::uint16_t previewBorderLeft = 0;
    std::uint16_t previewBorderRight = 0;
    std::uint16_t previewBorderBottom = 0;
    std::uint8_t verRatio = 0;
    std::uint8_t horRatio = 0;
    WCHAR browserMode[32] = {};
    WCHAR defaultDir[kPathCapacity] = {};  // the memo root, a whole device path
    WCHAR dirnamePattern[kPathCapacity] = {};
    WCHAR filenamePattern[kPathCapacity] = {};
    WCHAR initMode[8] = {};
    WCHAR macroDate[64] = {};
    WCHAR macroTime[64] = {};
    WCHAR macros[kMacroCount][64] = {};
    std::uint8_t fontSize[kStyleCount] = {};
    std::uint16_t fontWeight[kStyleCount] = {};
    COLORREF fontBgColor[kStyleCount] = {};
    COLORREF fontFgColor[kStyleCount] = {};
    BOOL fontClearType[kStyleCount] = {};
    BOOL fontItalic[kHeadingCount] = {};
    std::uint8_t indentHead = 0;
    std::uint8_t indentGap = 0;
    std::uint8_t indentNumberGap = 0;
    WCHAR faceName[32] = {};
    std::uint8_t scrollTimeMillies = 0;
    std::uint8_t scrollDecrease = 0;
    std::int32_t scrollBuffering = 0;

    // Keys that the loader reads and a new INI file carries, though nothing acts on them.
    std::int32_t wysiwygTitleLocation = 0;
    std::int32_t wysiwygTitleSize = 0;
    std::int32_t wysiwygViewerRatio = 0;
    std::int32_t editTitleLocation = 0;
    std::int32_t editTitleSize = 0;
    std::int32_t editViewerBorderTop = 0;
    std::int32_t editViewerBorderLeft = 0;
    std::int32_t editViewerBorderRight = 0;
    std::int32_t editViewerBorderBottom = 0;
    WCHAR wysiwygTitleFont[32] = {};
    WCHAR editTitleFont[32] = {};
    WCHAR editorWysiwyg[16] = {};
    BOOL syncFirstLine = FALSE;
    WCHAR styleFaceName[kStyleCount][32] = {};

  private:
    std::vector<IniLoadProblem> problems_;  // files load would not read: save keeps them first
    std::u16string keptAs_;

    bool keepUnreadable();

    void readFields();
    void replaceStore(_dictionary_* store);
};
