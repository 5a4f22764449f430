// The search of every memo for the list of results: memos whose names match first, at once,
// then those whose text matches, in the tree's order as the workers' verdicts come in. Each
// start drops the search before it, whose late messages are told apart by their run.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/memo_search.h"
#include "find/match_line.h"
#include "find/read_ahead.h"
#include "find/writer_match.h"
#include "store/memo_node.h"

// One memo found: its name with the match where the name matched, and its first matching line.
struct FoundMemo {
    MemoNode* memo = nullptr;
    std::u16string name;    // the file name, extension included
    std::u16string folder;  // the folder's path below the memo root, "\" for the root itself
    std::optional<TextRange> nameMatch;
    std::optional<LineExcerpt> line;
};

// What the search tells the list, on the GUI thread.
class FindAllClient {
  public:
    // A memo joins the end of the list.
    virtual void memoFound(const FoundMemo& found) = 0;
    // The memo at row (found by its name) holds the text too: its line to show.
    virtual void lineFound(size_t row, const LineExcerpt& line) = 0;
    // How far the search has come: rows so far, whether it goes on, memos too large to search.
    virtual void findAllProgress(size_t found, bool running, size_t tooLarge) = 0;

  protected:
    ~FindAllClient() = default;
};

class FindAllSearch {
  public:
    // Posted to the window given to start, which hands it to onWork.
    static constexpr UINT kWorkMessage = kFindBarWorkMessage + 1;

    // The reader of the memos' bytes, for tests that hold it back; the device's by default.
    void setReader(MemoBytesReader* reader) { reader_ = reader; }
    // Every memo below root; an empty query lists none.
    void start(MemoNode* root, const WriterQuery& query, std::u16string_view searched, HWND window,
               FindAllClient& client);
    void cancel();
    // The memos' names changed: the next start folds them again.
    void forgetNames() { foldedNames_.clear(); }
    bool running() const { return running_; }
    void onWork(WPARAM run);

  private:
    struct Verdicts;
    FoundMemo foundMemo(MemoNode* memo) const;
    void listNames(const WriterQuery& query);
    void startWorkers(const WriterQuery& query, std::u16string_view searched, HWND window);
    void foldNames(bool caseSensitive);
    void takeVerdicts();
    void takeVerdict(size_t index, bool found);

    MemoBytesReader* reader_ = nullptr;
    FindAllClient* client_ = nullptr;
    MemoNode* root_ = nullptr;
    std::vector<MemoNode*> memos_;
    std::vector<std::optional<size_t>> nameRows_;  // the row of each memo found by its name
    // Each memo's name without its extension, folded once for the keystrokes that follow.
    std::vector<FoldedText> foldedNames_;
    bool namesCaseSensitive_ = false;
    std::shared_ptr<Verdicts> verdicts_;
    size_t next_ = 0;
    size_t rows_ = 0;
    size_t tooLarge_ = 0;
    bool running_ = false;
    ReadAhead readAhead_;
};
