#include "browser/find_all_search.h"

#include <algorithm>

#include "config/device_limits.h"
#include "store/memo_store.h"

// What the workers find in each memo, written before its verdict is posted.
struct FindAllSearch::Verdicts {
    explicit Verdicts(size_t count) : lines(count), tooLarge(count, 0) {}
    std::vector<std::optional<LineExcerpt>> lines;
    std::vector<unsigned char> tooLarge;
};

namespace {
std::u16string_view fileName(const MemoNode& memo) {
    return memo.name.view();
}

std::u16string stem(std::u16string_view name) {
    size_t dot = name.rfind(u'.');
    return std::u16string(dot == std::u16string_view::npos || dot == 0 ? name
                                                                       : name.substr(0, dot));
}

std::u16string folderBelow(const MemoNode& memo, const MemoNode& root) {
    if (!memo.parent || memo.parent == &root) return u"\\";
    const std::u16string folder = memo.parent->path();
    const std::u16string top = root.path();
    return folder.starts_with(top) ? folder.substr(top.size()) : folder;
}

// On a worker, where the text streams may not be used: the memo's text decoded from its bytes
// as they decode it, a NUL shown as the preview shows it. The query has no line ends, so the
// line ends the streams would add change no verdict; the editor finds its own place.
std::optional<std::u16string> decodedMemo(std::string_view bytes) {
    auto size = static_cast<DWORD>(bytes.size());
    int needed = DeviceDecodeText(bytes.data(), size, nullptr, 0);
    std::u16string text(static_cast<size_t>(needed), u'\0');
    if (needed && DeviceDecodeText(bytes.data(), size, text.data(), needed) != needed)
        return std::nullopt;
    std::replace(text.begin(), text.end(), u'\0', u'\uFFFD');
    return text;
}

// On a worker: whether the memo holds a match, and its first line with the match.
bool judgeMemo(MemoBytesReader& reader, const std::u16string& path, const EncodedSearch& search,
               const WriterQuery& query, std::optional<LineExcerpt>& line,
               unsigned char& tooLarge) {
    std::optional<std::string_view> bytes = reader.read(path);
    if (!bytes) {
        tooLarge = GetLastError() == ERROR_FILE_TOO_LARGE;
        return false;
    }
    if (!mayHold(*bytes, search)) return false;
    std::optional<std::u16string> memo = decodedMemo(*bytes);
    if (!memo) return false;
    if (memo->size() > static_cast<size_t>(kMemoTextLimit)) {
        tooLarge = true;
        return false;
    }
    std::optional<TextRange> match = query.findIn(*memo);
    if (!match) return false;
    line = excerptAround(*memo, *match);
    return true;
}
}  // namespace

void FindAllSearch::start(MemoNode* root, const WriterQuery& query, std::u16string_view searched,
                          HWND window, FindAllClient& client) {
    cancel();
    client_ = &client;
    memos_ = query.empty() ? std::vector<MemoNode*>{} : memosFrom(root, nullptr, true);
    nameRows_.assign(memos_.size(), std::nullopt);
    next_ = rows_ = tooLarge_ = 0;
    running_ = true;
    root_ = root;
    listNames(query);
    startWorkers(query, searched, window);
    takeVerdicts();
}

void FindAllSearch::startWorkers(const WriterQuery& query, std::u16string_view searched,
                                 HWND window) {
    // The workers get copies: the tree and the query are the GUI thread's.
    auto paths = std::make_shared<std::vector<std::u16string>>();
    for (MemoNode* memo : memos_) paths->push_back(memo->path());
    auto search =
        std::make_shared<const EncodedSearch>(encodeWriterSearch(searched, query.caseSensitive()));
    auto matcher = std::make_shared<const WriterQuery>(query);
    verdicts_ = std::make_shared<Verdicts>(memos_.size());
    std::shared_ptr<Verdicts> verdicts = verdicts_;
    // Shared with the workers, which may end after the search does.
    std::shared_ptr<MemoBytesReader> reader =
        reader_ ? std::shared_ptr<MemoBytesReader>(reader_, [](MemoBytesReader*) {})
                : deviceMemoReader(root_->path());
    readAhead_.start(
        paths->size(),
        [paths, search, matcher, verdicts, reader](size_t i) {
            return judgeMemo(*reader, (*paths)[i], *search, *matcher, verdicts->lines[i],
                             verdicts->tooLarge[i]);
        },
        window, kWorkMessage);
}

void FindAllSearch::cancel() {
    readAhead_.stop();
    running_ = false;
}

FoundMemo FindAllSearch::foundMemo(MemoNode* memo) const {
    FoundMemo found;
    found.memo = memo;
    found.name = std::u16string(fileName(*memo));
    found.folder = folderBelow(*memo, *root_);
    return found;
}

// Names are on the GUI thread already: these rows come before any file is read.
void FindAllSearch::listNames(const WriterQuery& query) {
    if (memos_.empty()) return;
    foldNames(query.caseSensitive());
    for (size_t i = 0; i < memos_.size(); ++i) {
        std::optional<TextRange> match = query.findIn(foldedNames_[i]);
        if (!match) continue;
        FoundMemo found = foundMemo(memos_[i]);
        found.nameMatch = match;
        nameRows_[i] = rows_++;
        client_->memoFound(found);
    }
}

void FindAllSearch::foldNames(bool caseSensitive) {
    if (foldedNames_.size() == memos_.size() && namesCaseSensitive_ == caseSensitive) return;
    foldedNames_.clear();
    foldedNames_.reserve(memos_.size());
    for (MemoNode* memo : memos_) foldedNames_.emplace_back(stem(fileName(*memo)), caseSensitive);
    namesCaseSensitive_ = caseSensitive;
}

void FindAllSearch::onWork(WPARAM run) {
    if (!running_ || run != readAhead_.run()) return;
    takeVerdicts();
}

// Takes the verdicts in the tree's order; stops at one that is not in yet, to be woken then.
void FindAllSearch::takeVerdicts() {
    for (; next_ < memos_.size(); ++next_) {
        std::optional<bool> verdict = readAhead_.verdict(next_);
        if (!verdict) {
            readAhead_.await(next_);
            // It may have come in before the worker could see it was awaited.
            if (!readAhead_.verdict(next_)) break;
            verdict = readAhead_.verdict(next_);
        }
        takeVerdict(next_, *verdict);
    }
    running_ = next_ < memos_.size();
    client_->findAllProgress(rows_, running_, tooLarge_);
}

void FindAllSearch::takeVerdict(size_t index, bool found) {
    if (verdicts_->tooLarge[index]) ++tooLarge_;
    if (!found) return;
    const LineExcerpt& line = *verdicts_->lines[index];
    if (nameRows_[index]) {
        client_->lineFound(*nameRows_[index], line);
        return;
    }
    FoundMemo memo = foundMemo(memos_[index]);
    memo.line = line;
    ++rows_;
    client_->memoFound(memo);
}
