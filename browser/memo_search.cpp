#include "browser/memo_search.h"

#include <algorithm>
#include <vector>

#include "store/memo_store.h"

namespace {
// Reads the memos below one folder, held open for the whole search so that its path is
// resolved once and each memo is opened relative to it.
class DeviceMemoReader : public MemoBytesReader {
  public:
    explicit DeviceMemoReader(const std::u16string& folder)
        : folder_(DeviceOpenFolder(folder.c_str())) {}
    ~DeviceMemoReader() override { DeviceCloseFolder(folder_); }
    DeviceMemoReader(const DeviceMemoReader&) = delete;
    DeviceMemoReader& operator=(const DeviceMemoReader&) = delete;

    std::optional<std::string_view> read(const std::u16string& path) override {
        // One buffer a thread, made once: filling a fresh one for each memo would cost more
        // than reading it.
        thread_local std::unique_ptr<char[]> buffer(new char[MemoStore::kMaxMemoBytes]);
        DWORD size = 0;
        BOOL read =
            folder_ ? DeviceReadFileIn(folder_, path.c_str(), buffer.get(),
                                       MemoStore::kMaxMemoBytes, &size)
                    : DeviceReadFile(path.c_str(), buffer.get(), MemoStore::kMaxMemoBytes, &size);
        if (!read) return std::nullopt;
        return std::string_view(buffer.get(), size);
    }

  private:
    HDEVICEFOLDER folder_;
};
}  // namespace

std::unique_ptr<MemoBytesReader> deviceMemoReader(const std::u16string& folder) {
    return std::make_unique<DeviceMemoReader>(folder);
}

void MemoSearch::start(MemoNode* root, MemoNode* from, bool forward, const WriterQuery& query,
                       std::u16string_view searched, HWND window, MemoSearchClient& client) {
    cancel();
    client_ = &client;
    window_ = window;
    forward_ = forward;
    query_ = std::make_unique<WriterQuery>(query);
    search_ =
        std::make_shared<const EncodedSearch>(encodeWriterSearch(searched, query.caseSensitive()));
    sweep_ = std::make_unique<SearchSweep>(root, from, forward);
    // Shared with the workers, which may end after the search does.
    if (reader_)
        searchReader_ = std::shared_ptr<MemoBytesReader>(reader_, [](MemoBytesReader*) {});
    else
        searchReader_ = deviceMemoReader(root->path());
    progressShown_ = false;
    SetTimer(window_, kProgressTimer, kProgressDelayMs, nullptr);
    startSweep();
    onWork(readAhead_.run());
}

void MemoSearch::cancel() {
    if (!sweep_) return;
    readAhead_.stop();
    end();
}

void MemoSearch::startSweep() {
    // The workers get copies of the paths: the tree is the GUI thread's alone.
    auto paths = std::make_shared<std::vector<std::u16string>>();
    for (MemoNode* memo : sweep_->memos()) paths->push_back(memo->path());
    std::shared_ptr<MemoBytesReader> reader = searchReader_;
    std::shared_ptr<const EncodedSearch> search = search_;
    readAhead_.start(
        paths->size(),
        [paths, reader, search](size_t index) {
            std::optional<std::string_view> bytes = reader->read((*paths)[index]);
            return bytes && mayHold(*bytes, *search);
        },
        window_, kWorkMessage);
}

void MemoSearch::onWork(WPARAM run) {
    // The wrap question and the preview of a find run the queue: goOn is not entered twice.
    if (!sweep_ || going_ || run != readAhead_.run()) return;
    going_ = true;
    goOn();
    going_ = false;
}

void MemoSearch::onProgressTimer() {
    KillTimer(window_, kProgressTimer);
    if (!sweep_) return;
    progressShown_ = true;
    client_->searchProgress(readAhead_.judged(), sweep_->memos().size());
}

// Takes the verdicts in order; stops at one that is not in yet, to be woken when it is.
void MemoSearch::goOn() {
    while (sweep_) {
        for (size_t i = sweep_->done(); i < sweep_->memos().size(); ++i) {
            std::optional<bool> v = readAhead_.verdict(i);
            if (!v) break;
            sweep_->setResult(i, *v);
        }
        switch (sweep_->advance()) {
            case SearchSweep::Outcome::Waiting: {
                size_t awaited = nextAwaited();
                readAhead_.await(awaited);
                // The verdict may have come in before the worker could see it was awaited.
                if (!readAhead_.verdict(awaited)) {
                    if (progressShown_)
                        client_->searchProgress(readAhead_.judged(), sweep_->memos().size());
                    return;
                }
                break;
            }
            case SearchSweep::Outcome::Found:
                if (confirm(sweep_->candidate())) return;
                sweep_->rejectCandidate();
                break;
            case SearchSweep::Outcome::EndReached:
                readAhead_.stop();
                // Left under the question, the count of memos looked at read as matches found.
                client_->searchEnded();
                if (sweep_->wrapped() || !client_->searchAskWrap(forward_)) {
                    end();
                    return;
                }
                if (!sweep_->wrap()) {
                    end();
                    return;
                }
                startSweep();
                break;
        }
    }
}

// A candidate wakes the GUI thread on its own, so without one in sight the thread sleeps
// through a batch of verdicts instead of waking for each memo judged.
size_t MemoSearch::nextAwaited() const {
    size_t done = sweep_->done();
    size_t last = std::min(done + kAwaitedBatch, sweep_->memos().size() - 1);
    for (size_t i = done; i <= last; ++i) {
        if (readAhead_.verdict(i).value_or(false)) return done;
    }
    return last;
}

bool MemoSearch::confirm(MemoNode* memo) {
    std::vector<WCHAR> text(kMemoCapacity);
    // A memo holding a NUL is searched as the preview shows it.
    int code = MemoStore::readMemo(memo->path().c_str(), text.data());
    if (code != 0 && code != MEMO_HOLDS_NUL) return false;
    std::optional<TextRange> match = query_->findIn(text.data());
    if (!match) return false;
    readAhead_.stop();
    MemoSearchClient* client = client_;
    end();
    client->searchFound(memo, *match);
    return true;
}

void MemoSearch::end() {
    KillTimer(window_, kProgressTimer);
    sweep_.reset();
    client_->searchEnded();
}
