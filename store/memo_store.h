// The in-memory tree of the memo root, the file operations that change tree and disk together,
// and the reading and writing of memo files.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/device_limits.h"
#include "platform/api/types.h"
#include "store/delete_result.h"
#include "store/memo_node.h"
#include "store/name_blocks.h"

class OpenMemo;
class PatternExpander;
class Settings;

// Results of checkMemo and readMemo (0: the memo may be read / was read), and of writeMemo.
constexpr int MEMO_TOO_LARGE = 10000;
constexpr int MEMO_NOT_A_FILE = 10001;
constexpr int MEMO_NOT_WRITTEN = 10002;
// The memo holds a NUL, which the document cannot: the buffer shows each as U+FFFD, for viewing
// only, since saving that text would change the file.
constexpr int MEMO_HOLDS_NUL = 10003;
// Saves that need the user's answer first; the old file is whole. The text holds a character
// the file's encoding cannot hold; the file is one no encoding gives back exactly. After a Yes,
// writeMemo with asUtf8 saves it as UTF-8.
constexpr int MEMO_ENCODING_CANNOT_HOLD = 10004;
constexpr int MEMO_NOT_EXACT = 10005;

// Names ending in ".txt" or ".bq", ignoring case: the files the tree holds.
bool isMemoFileName(std::u16string_view name);

class MemoStore {
  public:
    // The longest file that may hold a memo that fits: three bytes a character, and a mark.
    static constexpr DWORD kMaxMemoBytes = 3 * kMemoTextLimit + 3;
    static constexpr int kMaxUniqueNames = 10000;
    static constexpr const char16_t* kFallbackRoot = u"\\My Documents";

    MemoStore() = default;
    MemoStore(const MemoStore&) = delete;
    MemoStore& operator=(const MemoStore&) = delete;

    // Copies the memo root and the two name patterns, creates a missing memo root (with its
    // parents) and builds the tree. New names come from expander. A memo root longer than
    // rootPath holds is not used: kFallbackRoot is, and stderr says so.
    void init(const Settings& settings, PatternExpander& expander);
    void init(std::u16string_view rootFolder, std::u16string_view folderNamePattern,
              std::u16string_view fileNamePattern, PatternExpander& expander);

    // A new root named "ROOT" with the root path, scanned; without children when the memo
    // root cannot be listed.
    void build();
    // Reads a folder's children again from disk, recursively; nothing for a file node.
    void scan(MemoNode* folder);

    // New, uniquely named folder or empty memo file below parent; none when it could not be
    // made (a refused name or path, a failure other than an existing name, or no free name).
    MemoNode* createFolder(MemoNode* parent);
    MemoNode* createFile(MemoNode* parent);
    // Moves the node's file or folder to a new name in the same folder; false when the name
    // is refused or the move failed, and then nothing changed. The node keeps its place.
    bool rename(MemoNode* node, std::u16string_view newName);
    // Delete on disk and destroy the node: to the Trash, or for good. A folder holding only
    // what the tree shows goes whole; one that holds more keeps that and itself, its memos go
    // one by one (MemosOnly). A failure keeps the node and says where and why.
    DeleteResult deleteFile(MemoNode* file, DeleteMode mode = DeleteMode::ToTrash);
    DeleteResult deleteFolder(MemoNode* folder, DeleteMode mode = DeleteMode::ToTrash);

    // Unlinks the node from its folder and frees it with its subtree. A node outside any
    // folder (the root) stays, emptied of its children.
    void destroyNode(MemoNode* node);
    // Unlinks the node from its folder and gives it, with its subtree; none for the root.
    std::unique_ptr<MemoNode> detach(MemoNode* node);
    // Links the node into the folder's sibling order, which then owns it; gives the node.
    MemoNode* insertSorted(MemoNode* folder, std::unique_ptr<MemoNode> node);

    // The memo file operations use none of the store's state.
    static int checkMemo(LPCWSTR path);
    // buffer holds kMemoCapacity characters; it is left untouched unless the result is 0 or
    // MEMO_HOLDS_NUL.
    static int readMemo(LPCWSTR path, LPWSTR buffer);
    // 0, or MEMO_NOT_WRITTEN, MEMO_ENCODING_CANNOT_HOLD or MEMO_NOT_EXACT with the old file
    // left as it was. asUtf8: in UTF-8 whatever encoding the file has, as the user agreed.
    static int writeMemo(LPCWSTR path, LPCWSTR text, bool asUtf8 = false);
    // The memo's encoding as read ("UTF-8", "windows-1252" ...) and whether its bytes come back
    // exactly (false: the editor shows a notice); none when it cannot be opened.
    struct MemoEncoding {
        std::string name;
        bool exact = true;
    };
    static std::optional<MemoEncoding> encodingOf(LPCWSTR path);

    WCHAR rootPath[kPathCapacity] = {};
    WCHAR folderPattern[kPathCapacity] = {};
    WCHAR filePattern[kPathCapacity] = {};
    MemoNode* root = nullptr;  // the tree's root, which tree_ holds

    // The open memo's record, which the application owns; destroying its node clears it.
    void setOpenMemo(OpenMemo& open) { open_ = &open; }
    OpenMemo* openMemo() const { return open_; }
    // The selected node, as the open memo's record holds it; none without a record.
    MemoNode* current() const;

  private:
    void destroyRoot();
    DeleteResult removeNode(MemoNode* node, DeleteMode mode);
    DeleteResult deleteChildren(MemoNode* folder, DeleteMode mode);
    void createRootFolder() const;
    // Clears the open memo's node when it lies in the subtree of node, which is about to go.
    void forgetCurrentIn(const MemoNode* node);
    std::unique_ptr<MemoNode> newNode(MemoNode* parent, std::u16string_view name, NodeKind kind);
    // Reads the folder's entries into new children below it, recursively.
    void listFolder(MemoNode* folder);
    // The names of the tree live in names_: a node given up or renamed leaves its old name
    // unused there, and once that is most of it, reclaimNames copies out the names in use.
    void setName(MemoNode& node, std::u16string_view name);
    void dropNames(const MemoNode& top);
    void reclaimNames();
    // Whether node is reached from the root through owning links.
    bool isLinked(MemoNode* node) const;

    NameBlocks names_;  // before the tree, which refers to it
    std::unique_ptr<MemoNode> tree_;
    PatternExpander* expander_ = nullptr;
    OpenMemo* open_ = nullptr;
};
