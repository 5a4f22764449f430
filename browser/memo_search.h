// The browser's search over every memo: the sweep in the tree's order, the read-ahead that
// judges the memos' bytes on worker threads, and the confirmation on the GUI thread, which
// reads a candidate as the preview would and searches it as the editor does.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "browser/search_order.h"
#include "find/find_bar.h"
#include "find/memo_match.h"
#include "find/read_ahead.h"
#include "find/text_search.h"
#include "find/writer_match.h"
#include "platform/api/platform.h"

// The bytes of a memo file, as the search judges them; called on the worker threads.
class MemoBytesReader {
  public:
    virtual ~MemoBytesReader() = default;
    // None for a file that cannot be read as a memo (too large, not a file, gone). The bytes
    // last until the calling thread's next read.
    virtual std::optional<std::string_view> read(const std::u16string& path) = 0;
};
// Reads the memos below a device folder, which it holds open while it lives.
std::unique_ptr<MemoBytesReader> deviceMemoReader(const std::u16string& folder);

// What the search tells the browser, on the GUI thread.
class MemoSearchClient {
  public:
    // The memo holds the text; match is its first occurrence in the memo as read.
    virtual void searchFound(MemoNode* memo, TextRange match) = 0;
    // The sweep ran off the end (or the start): true to go on from the other end.
    virtual bool searchAskWrap(bool forward) = 0;
    virtual void searchProgress(size_t judged, size_t total) = 0;
    // The search is over (found, nothing, or cancelled), or waits for the wrap question.
    virtual void searchEnded() = 0;

  protected:
    ~MemoSearchClient() = default;
};

class MemoSearch {
  public:
    // Posted to the window given to start, which hands it to onWork.
    static constexpr UINT kWorkMessage = kFindBarWorkMessage;
    // The timer on that window after which the progress shows.
    static constexpr UINT_PTR kProgressTimer = 517;
    static constexpr UINT kProgressDelayMs = 100;
    // The verdicts the GUI thread waits for at once when no candidate is in sight.
    static constexpr size_t kAwaitedBatch = 64;

    MemoSearch() = default;
    // With at most mostWorkers reading ahead, so that a benchmark can compare.
    explicit MemoSearch(unsigned mostWorkers) : readAhead_(mostWorkers) {}

    void setReader(MemoBytesReader* reader) { reader_ = reader; }
    // Begins after from (before it, backward); with no from at the tree's start (end). The
    // query matches; searched is its text.
    void start(MemoNode* root, MemoNode* from, bool forward, const WriterQuery& query,
               std::u16string_view searched, HWND window, MemoSearchClient& client);
    void cancel();
    bool running() const { return sweep_ != nullptr; }
    void onWork(WPARAM run);
    void onProgressTimer();

  private:
    void startSweep();
    void goOn();
    size_t nextAwaited() const;
    bool confirm(MemoNode* memo);
    void end();

    MemoBytesReader* reader_ = nullptr;
    std::shared_ptr<MemoBytesReader> searchReader_;  // reader_, or the memo folder's
    MemoSearchClient* client_ = nullptr;
    HWND window_ = nullptr;
    bool forward_ = true;
    bool progressShown_ = false;
    bool going_ = false;
    std::unique_ptr<WriterQuery> query_;
    std::shared_ptr<const EncodedSearch> search_;
    std::unique_ptr<SearchSweep> sweep_;
    ReadAhead readAhead_;
};
