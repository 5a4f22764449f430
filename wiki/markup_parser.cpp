// MemoDocument::parse: lines into head runs by their first character, then the inline markers
// of each line into further runs.
#include "wiki/memo_document.h"
#include "wiki/text_style.h"

namespace {
constexpr WCHAR kCR = u'\r';
constexpr WCHAR kLF = u'\n';

// CR and LF each count as a break alone; nextLineStart decides when two of them make one.
bool isLineBreak(WCHAR c) {
    return c == kCR || c == kLF;
}

// The 0 for any other character doubles as "no marker": markerAt tests the result as a condition.
int attributeOfMarker(WCHAR c) {
    switch (c) {
        case u'*':
            return Bold;
        case u'/':
            return Italic;
        case u'_':
            return Underline;
        case u'-':
            return StrikeOut;
    }
    return 0;
}

// Links run after `after` in the one list; gives the run.
TextRun* linkAfter(TextRun* after, std::unique_ptr<TextRun> run) {
    // Each run owns its successor through next, so the order matters: the old successor is pointed
    // back at run while after still holds it, and moved into run before after->next is
    // overwritten, which would otherwise destroy the rest of the list.
    run->prev = after;
    if (after->next) after->next->prev = run.get();
    run->next = std::move(after->next);
    after->next = std::move(run);
    return after->next.get();
}

// Ownership runs along next, so this destroys the whole chain behind run. Pointers into that chain
// dangle afterwards, and callers must keep only run or something before it.
void freeRunsAfter(TextRun* run) {
    run->next.reset();
}

// A run after `after` that carries the line's block fields of `from`.
TextRun* lineRunAfter(TextRun* after, const TextRun* from, std::uint8_t flags) {
    // On failure the list is left as it was. Style and the source and text ranges are not copied;
    // the caller sets them.
    std::unique_ptr<TextRun> n = newTextRun(from->kind, flags);
    if (!n) return nullptr;
    n->level = from->level;
    n->number = from->number;
    n->blockHead = from->blockHead;
    n->prevBlock = from->prevBlock;
    n->nextBlock = from->nextBlock;
    return linkAfter(after, std::move(n));
}

// Parses one text, line by line. In the inline methods r is the run being filled and i the reading
// position, both moved on through references. Run ends are inclusive; the source range covers the
// markers, the text range leaves them out.
class Parser {
  public:
    Parser(const WCHAR* text, int length, const StyleTable* styles)
        : text_(text), length_(length), styles_(styles) {}

    // Parses the line that starts at lineStart into its head run and the runs after it.
    // Gives the start of the next line; sets failed_ when a run could not be made.
    int parseLine(TextRun* head, int lineStart);
    bool failed() const { return failed_; }

  private:
    int lineEndFrom(int i) const {
        while (i < length_ && !isLineBreak(text_[i])) ++i;
        return i;
    }
    // A CR and an LF next to each other, in either order, are one break, while two equal
    // characters are two breaks with an empty line between. At the end of the text the result is
    // past length_, which ends the loop in parse.
    int nextLineStart(int i) const {
        if (i + 1 < length_ && isLineBreak(text_[i]) && isLineBreak(text_[i + 1]) &&
            text_[i] != text_[i + 1])
            return i + 2;
        return i + 1;
    }
    // A marker is exactly two equal characters, so of a longer row the last two count: in "///a"
    // index 0 is refused because a third slash follows, and index 1 is taken, leaving the first
    // slash as text.
    bool markerAt(int i) const {
        WCHAR c = text_[i];
        return attributeOfMarker(c) && i + 1 < length_ && text_[i + 1] == c &&
               (i + 2 >= length_ || text_[i + 2] != c);
    }

    int parseParagraph(TextRun* head, int lineStart);
    int parseHeadingLine(TextRun* head, int lineStart);
    int parseListLine(TextRun* head, int lineStart, WCHAR marker, std::uint8_t kind);
    std::uint8_t numberFor(const TextRun* head, std::uint8_t depth) const;
    int parseInline(TextRun* head, int i);
    bool applyMarker(TextRun*& r, int attribute, int& i);
    bool closeRun(TextRun*& r, int attribute, int& i);
    bool openRun(TextRun*& r, int attribute, int& i);
    bool closeNestedAt(TextRun*& r, TextRun* found, int attribute, int& i);
    TextRun* continueAfterClose(TextRun* closing, int attribute, int i);

    TextStyle* normalStyle() const { return styles_ ? styles_->normalStyle() : nullptr; }
    TextStyle* headingStyle(int level) const {
        return styles_ ? styles_->headingStyle(level) : nullptr;
    }

    const WCHAR* text_;
    int length_;
    const StyleTable* styles_;
    bool failed_ = false;
};

int Parser::parseLine(TextRun* head, int lineStart) {
    // Reads without a bounds check: lineStart must be below length_, as parse ensures.
    switch (text_[lineStart]) {
        case u'=':
            return parseHeadingLine(head, lineStart);
        case u'*':
            return parseListLine(head, lineStart, u'*', BulletItem);
        case u'#':
            return parseListLine(head, lineStart, u'#', NumberedItem);
    }
    return parseParagraph(head, lineStart);
}

int Parser::parseParagraph(TextRun* head, int lineStart) {
    head->kind = Paragraph;
    head->flags = BaseLevel;
    head->level = 0;
    head->number = 0;
    head->srcStart = head->textStart = lineStart;
    head->style = normalStyle();
    return parseInline(head, lineStart);
}

// For "== Ab ==" j and k are 2, s and t are 1, so the level is 2 and the text runs from 3 to 4.
// Inline markers are not looked for in a heading.
int Parser::parseHeadingLine(TextRun* head, int lineStart) {
    int lineEnd = lineEndFrom(lineStart);
    int j = 0, s = 0, k = 0, t = 0;
    while (lineStart + j < lineEnd && text_[lineStart + j] == u'=') ++j;
    while (lineStart + j + s < lineEnd && text_[lineStart + j + s] == u' ') ++s;
    while (lineEnd - 1 - k >= lineStart && text_[lineEnd - 1 - k] == u'=') ++k;
    while (lineEnd - 1 - k - t >= lineStart && text_[lineEnd - 1 - k - t] == u' ') ++t;
    // Without a closing sign the line is an ordinary paragraph, its leading signs included.
    if (k == 0) return parseParagraph(head, lineStart);
    // The shorter side gives the level, and surplus signs stay in the text with their spaces: "===
    // A =" is level 1 with the text "== A". The cap of 5 leaves surplus signs the same way.
    int level = j < k ? j : k;
    if (level > 5) level = 5;
    head->kind = Heading;
    head->flags = BaseLevel;
    head->level = static_cast<std::uint8_t>(level);
    head->number = 0;
    head->srcStart = lineStart;
    head->srcEnd = lineEnd - 1;
    head->textStart = lineStart + level + (level == j ? s : 0);
    head->textEnd = lineEnd - 1 - level - (level == k ? t : 0);
    head->style = headingStyle(level);
    return nextLineStart(lineEnd);
}

// The whole row of markers is the depth, so "**a**" at a line's start is a bullet of depth 2 with
// the text "a**", not bold.
int Parser::parseListLine(TextRun* head, int lineStart, WCHAR marker, std::uint8_t kind) {
    int i = lineStart, depth = 0;
    while (i < length_ && text_[i] == marker) {
        ++i;
        ++depth;
    }
    while (i < length_ && text_[i] == u' ') ++i;
    head->kind = kind;
    head->flags = BaseLevel;
    head->level = static_cast<std::uint8_t>(depth);
    head->srcStart = lineStart;
    head->textStart = i;
    head->style = normalStyle();
    head->number = kind == NumberedItem ? numberFor(head, head->level) : 0;
    return parseInline(head, i);
}

// Looking at the run just before is enough, since later runs of a line carry its kind, level and
// number. Deeper items are skipped: after "#a" and "##b", "#c" gets 2. A paragraph, an empty line
// included, or a heading starts the count again.
std::uint8_t Parser::numberFor(const TextRun* head, std::uint8_t depth) const {
    const TextRun* r = head->prev;
    auto isList = [](const TextRun* x) { return x->kind == NumberedItem || x->kind == BulletItem; };
    while (r && isList(r) && r->level > depth) r = r->prev;
    // A bullet of the same depth has number 0, so a numbered item after it gets 1.
    if (r && isList(r) && r->level == depth) return static_cast<std::uint8_t>(r->number + 1);
    return 1;
}

int Parser::parseInline(TextRun* head, int i) {
    TextRun* r = head;
    while (i < length_ && !isLineBreak(text_[i])) {
        if (!markerAt(i)) {
            ++i;
            continue;
        }
        if (!applyMarker(r, attributeOfMarker(text_[i]), i)) {
            failed_ = true;
            break;
        }
    }
    // The head keeps BaseLevel, so the walk back ends there at the latest. "a //b" becomes one
    // plain run again, slashes shown.
    if (!(r->flags & BaseLevel)) {
        // An attribute is still open: the line from the last plain run on is plain text.
        while (!(r->flags & BaseLevel)) r = r->prev;
        freeRunsAfter(r);
    }
    // A run that starts where the line ends gets that same index as its end, so it holds the break
    // or the terminator rather than ending before its start.
    r->srcEnd = r->textEnd = (i == r->srcStart) ? i : i - 1;
    return nextLineStart(i);
}

// The nearest earlier run of the line with this attribute decides: if it is closed, or there is
// none, the marker opens a new span; otherwise it closes the span still open there.
bool Parser::applyMarker(TextRun*& r, int attribute, int& i) {
    if (r->flags & attribute) return closeRun(r, attribute, i);
    TextRun* found = nullptr;
    for (TextRun* p = r; p != r->blockHead && p->prev;) {
        p = p->prev;
        if (p->flags & attribute) {
            found = p;
            break;
        }
    }
    if (!found || (found->flags & Closed)) return openRun(r, attribute, i);
    return closeNestedAt(r, found, attribute, i);
}

// The run after a closing marker looks like the run before the attribute's opener.
TextRun* Parser::continueAfterClose(TextRun* closing, int attribute, int i) {
    // The opener is sought before closing->flags is rewritten, since a run is often its own opener
    // and the rewrite drops that bit.
    TextRun* opener = closing;
    while (opener != closing->blockHead &&
           !((opener->flags & attribute) && (opener->flags & Opener)))
        opener = opener->prev;
    const TextRun* before = opener != closing->blockHead ? opener->prev : closing->blockHead;
    // A plain run has no attribute bits, so its flags are copied whole; that hands on BaseLevel,
    // which parseInline needs to see that nothing is open.
    std::uint8_t bits = before->flags & kAttributeBits;
    TextRun* n = lineRunAfter(closing, before, bits ? bits : before->flags);
    if (!n) return nullptr;
    n->style = before->style;
    n->srcStart = n->textStart = i;
    closing->flags = static_cast<std::uint8_t>(attribute | Closed);
    return n;
}

// In "a//b//c" the marker at 4 ends the text at 3 and the source at 5, and the next run starts at
// 6.
bool Parser::closeRun(TextRun*& r, int attribute, int& i) {
    r->textEnd = i - 1;
    r->srcEnd = i + 1;
    i += 2;
    TextRun* n = continueAfterClose(r, attribute, i);
    if (!n) return false;
    r = n;
    return true;
}

// The opening marker belongs to the new run's source but not its text, so source ranges follow on
// without a gap. Without a style for the combination the current one is kept.
bool Parser::openRun(TextRun*& r, int attribute, int& i) {
    r->srcEnd = r->textEnd = i - 1;
    TextRun* n = lineRunAfter(r, r, static_cast<std::uint8_t>(attribute | Opener));
    if (!n) return false;
    TextStyle* next = r->style ? r->style->transition(attribute) : nullptr;
    n->style = next ? next : r->style;
    n->srcStart = i;
    i += 2;
    n->textStart = i;
    r = n;
    return true;
}

// Closing an attribute opened before one that is still open: the span from the found run on
// is shown in that run's style, inner markers included.
bool Parser::closeNestedAt(TextRun*& r, TextRun* found, int attribute, int& i) {
    // In "//a**b//" the italic run grows to the text "a**b", and the bold run begun inside it is
    // freed.
    found->textEnd = i - 1;
    found->srcEnd = i + 1;
    i += 2;
    // r may point at a freed run from here on, so both ways out set it anew.
    freeRunsAfter(found);
    TextRun* n = continueAfterClose(found, attribute, i);
    if (!n) {
        found->flags = static_cast<std::uint8_t>(attribute | Closed);
        r = found;
        return false;
    }
    r = n;
    return true;
}

// Links a new head run h after the line that ends in last, whose head is head; gives h.
TextRun* linkLine(TextRun* head, TextRun* last, std::unique_ptr<TextRun> h) {
    h->blockHead = h.get();
    h->prevBlock = head;
    // Every run of the line gets nextBlock, not just its head. This must come before h is linked,
    // or the walk would reach h and make it its own next block.
    for (TextRun* r = head; r; r = r->next.get()) r->nextBlock = h.get();
    h->prev = last;
    last->next = std::move(h);
    return last->next.get();
}

TextRun* lastRunOf(TextRun* head) {
    TextRun* r = head;
    while (r->next) r = r->next.get();
    return r;
}
}  // namespace

void MemoDocument::parse() {
    clearRuns();
    // Counted before the early returns, so that a text that became empty also makes earlier
    // layouts stale.
    ++generation;
    if (!text) return;
    // The buffer's last slot is its terminator's: a run at the end indexes the terminator.
    if (bufferText) text[kMemoCapacity - 1] = 0;
    int length = 0;
    while (text[length]) ++length;
    if (length == 0) return;
    firstRun = newTextRun(Paragraph, BaseLevel);
    if (!firstRun) return;
    TextRun* head = firstRun.get();
    head->blockHead = head;
    Parser parser(text, length, styles);
    int pos = 0;
    while (true) {
        pos = parser.parseLine(head, pos);
        // A break at the very end of the text starts no further line. After a failure the runs
        // made so far stay.
        if (pos >= length || parser.failed()) return;
        std::unique_ptr<TextRun> h = newTextRun(Paragraph, BaseLevel);
        if (!h) return;
        // The new head is linked before its line is parsed, because numberFor looks back through
        // prev.
        head = linkLine(head, lastRunOf(head), std::move(h));
    }
}
