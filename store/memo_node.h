// One folder or memo file of the memo tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

enum class NodeKind : std::uint8_t { Folder = 0, Memo = 1, Template = 2 };

// A node's name in storage of its own length, NUL-terminated: a tree holds one for each of
// many memos, where a string would hold its size, capacity and slack beside it.
class NodeName {
  public:
    NodeName() = default;
    NodeName& operator=(std::u16string_view text);
    const char16_t* c_str() const { return text_ ? text_.get() : u""; }
    std::u16string_view view() const { return c_str(); }
    operator std::u16string_view() const { return view(); }
    size_t size() const { return view().size(); }
    friend bool operator==(const NodeName& name, std::u16string_view text) {
        return name.view() == text;
    }

  private:
    std::unique_ptr<char16_t[]> text_;
};

// A folder owns its first child and each node the sibling after it; parent and prev only point.
struct MemoNode {
    MemoNode() = default;
    // The siblings after this one go one after another, not one destructor inside the next,
    // so that a folder of many memos cannot run the stack out.
    ~MemoNode() {
        while (next) next = std::move(next->next);
    }
    MemoNode(MemoNode&&) = default;
    MemoNode& operator=(MemoNode&&) = default;

    // The parent's path, "\", the name; a node outside any folder (the root): basePath. Made
    // from the chain of names on each call, so that a tree of many memos holds each name once
    // and a move or rename needs no path below it changed.
    std::u16string path() const;
    size_t pathSize() const;  // path().size() without making it

    MemoNode* parent = nullptr;
    std::unique_ptr<MemoNode> child;  // the first child in sibling order
    MemoNode* prev = nullptr;
    std::unique_ptr<MemoNode> next;
    // The path of a node outside any folder, the memo root itself for the root; none below it.
    std::unique_ptr<const std::u16string> basePath;
    NodeName name;  // extension included; "ROOT" for the root
    std::uint8_t depth = 0;
    NodeKind kind = NodeKind::Folder;

    bool isFolder() const { return kind == NodeKind::Folder; }
};
