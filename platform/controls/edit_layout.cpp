/*
 * Keeps a table of paragraphs, each holding its line starts relative to its own start, and answers
 * which visual line shows a position and where that lies in pixels. configure comes first, because
 * wrapping and the x queries call the measure it stores; reset then builds the table and update
 * patches it after a text change. The text is not kept, so callers must pass the same text the
 * table was last brought in line with. Both reset and update end by renumbering, which gives the
 * queries the line numbers they search by.
 */
#include "platform/controls/edit_layout.h"

#include <algorithm>

#include "platform/gdi/clusters.h"

namespace platform {

namespace {
bool isSpace(char16_t u) {
    return u == u' ' || u == u'\t';
}
}  // namespace

// Stores the settings without laying anything out, so a reset has to follow before a new width or
// mode reaches the existing lines. The measure is held as a plain pointer and must outlive its use
// here.
void EditLayout::configure(TextMeasure* measure, int wrapWidth, bool singleLine) {
    measure_ = measure;
    wrapWidth_ = wrapWidth;
    singleLine_ = singleLine;
}

// Splits [from, to) into paragraphs; a region that does not run to the text's end always
// ends just after a line break.
std::vector<EditLayout::Paragraph> EditLayout::split(const std::u16string& text, size_t from,
                                                     size_t to, bool toEnd) const {
    // "a\r\nb" gives {start 0, length 1, break 2} and {start 3, length 1, break 0}. With toEnd, a
    // text that ends in LF gets one more, empty paragraph after it, and an empty text still gives
    // one paragraph.
    std::vector<Paragraph> out;
    size_t end = toEnd ? text.size() : to;
    size_t start = from;
    for (;;) {
        size_t lf = singleLine_ ? std::u16string::npos : text.find(u'\n', start);
        if (lf == std::u16string::npos || lf >= end) {
            out.push_back(Paragraph{start, end - start, 0, {0}, 0});
            return out;
        }
        // The test lf > start also keeps index lf - 1 from running below zero when the text begins
        // with LF.
        size_t breakLength = (lf > start && text[lf - 1] == u'\r') ? 2 : 1;
        out.push_back(Paragraph{start, lf + 1 - breakLength - start, breakLength, {0}, 0});
        start = lf + 1;
        // The paragraph that starts at end is already in the table; another round would add an
        // empty one in front of it.
        if (!toEnd && start >= end) return out;
    }
}

void EditLayout::reset(const std::u16string& text) {
    paragraphs_ = split(text, 0, text.size(), true);
    for (Paragraph& p : paragraphs_) wrap(text, p, 0);
    renumber(0);
}

// Fills one line greedily and returns where the next begins, or end when the rest fits. With
// wrapWidth 50 and clusters 10 wide, "ab cdef" overflows at e and breaks after the blank, at 3;
// "abcdefg" has no blank and breaks at 5.
size_t EditLayout::nextLineStart(const std::u16string& text, size_t from, size_t end,
                                 size_t* searched) {
    // The view starts at the text's beginning so that indices stay absolute, and stops at end so
    // that no cluster reaches into the line break.
    std::u16string_view paragraph(text.data(), end);
    int width = 0;
    size_t lastBreak = 0;  // just after the last blank that fits
    for (size_t i = from; i < end;) {
        size_t next = clusterEnd(paragraph, i);
        measured_ += next - i;
        int w = measure_->advance(paragraph.substr(i, next - i));
        // A blank never starts a new line itself, but its width counts, so the next other cluster
        // is the one that overflows.
        if (isSpace(text[i])) {
            lastBreak = next;  // blanks hang past the edge
            width += w;
            i = next;
            continue;
        }
        // i > from puts at least one cluster on each line, even one wider than wrapWidth;
        // otherwise the callers would make no progress.
        if (width + w > wrapWidth_ && i > from) {
            if (searched) *searched = next;
            return lastBreak > from ? lastBreak : i;
        }
        width += w;
        i = next;
    }
    if (searched) *searched = end;
    return end;
}

// Keeps the line starts up to fromLine and finds the ones after it. The paragraph's start and
// length must be current already.
void EditLayout::wrap(const std::u16string& text, Paragraph& p, size_t fromLine) {
    p.lineStarts.resize(fromLine + 1);
    if (wrapWidth_ <= 0 || singleLine_) return;
    size_t end = p.start + p.length;
    size_t at = p.start + p.lineStarts[fromLine];
    for (;;) {
        size_t next = nextLineStart(text, at, end);
        // An empty paragraph returns at once here and keeps its single line start 0.
        if (next >= end || next <= at) return;
        p.lineStarts.push_back(next - p.start);
        at = next;
    }
}

// Wraps one paragraph again from the line before the change, and stops as soon as a new line
// start meets an old one past the change: the rest is only shifted.
std::pair<size_t, size_t> EditLayout::rewrapAround(const std::u16string& text, Paragraph& p,
                                                   const TextChange& change) {
    if (wrapWidth_ <= 0 || singleLine_) return {0, 0};
    std::vector<size_t> old = p.lineStarts;
    size_t rs = change.start - p.start;
    size_t line = static_cast<size_t>(std::upper_bound(old.begin(), old.end(), rs) - old.begin());
    size_t from = line >= 2 ? line - 2 : 0;
    // A line that ends at a blank searched over the word after it, which may reach the change
    // from lines above; the clusters just before the change may have joined it.
    std::u16string_view view(text);
    size_t touched = clusterStart(view, clusterStart(view, change.start));
    size_t searched = 0;
    // Goes up while the search that ended the line above looked past touched, since its wrap point
    // may then differ. The old starts can be used because the text above the change has not moved.
    while (from > 0) {
        nextLineStart(text, p.start + old[from - 1], p.start + p.length, &searched);
        if (searched <= touched) break;
        --from;
    }
    p.lineStarts.resize(from + 1);
    // Signed, since a change that removes more than it inserts shifts the rest backwards.
    long long delta =
        static_cast<long long>(change.inserted) - static_cast<long long>(change.removed);
    size_t newEditEnd = rs + change.inserted;
    size_t oldEditEnd = rs + change.removed;
    size_t end = p.start + p.length;
    size_t at = p.start + p.lineStarts[from];
    for (;;) {
        size_t next = nextLineStart(text, at, end);
        if (next >= end || next <= at) return {from, p.lineStarts.size() - 1};
        size_t relative = next - p.start;
        // Only a start past the inserted text can match an old one. With old starts {0, 10, 20,
        // 30} and 3 units inserted at 12, a new start at 23 maps back to 20; the old 20 and 30 are
        // then added as 23 and 33 without measuring.
        if (relative > newEditEnd) {
            size_t oldRelative = static_cast<size_t>(static_cast<long long>(relative) - delta);
            auto it = std::lower_bound(old.begin(), old.end(), oldRelative);
            if (it != old.end() && *it == oldRelative && oldRelative > oldEditEnd) {
                // Taken before the shifted starts are added, because those lines hold the same
                // text as before.
                size_t lastChanged = p.lineStarts.size() - 1;
                for (; it != old.end(); ++it)
                    p.lineStarts.push_back(
                        static_cast<size_t>(static_cast<long long>(*it) + delta));
                return {from, lastChanged};
            }
        }
        p.lineStarts.push_back(relative);
        at = next;
    }
}

// Expects the text after the change but a table from before it, so each change must be passed in
// once and in order.
ChangedLines EditLayout::update(const std::u16string& text, const TextChange& change) {
    size_t linesBefore = lineCount_;
    if (paragraphs_.empty()) {
        reset(text);
        return ChangedLines{0, lineCount_ ? lineCount_ - 1 : 0, true};
    }
    long long delta =
        static_cast<long long>(change.inserted) - static_cast<long long>(change.removed);
    // Both lookups use old positions and must come before any start is shifted. When the removal
    // takes a line break, its end falls on the next paragraph's start, so b names the paragraph
    // that gets joined.
    size_t a = paragraphOf(change.start);
    size_t b = paragraphOf(change.start + change.removed);
    const Paragraph& last = paragraphs_[b];
    bool toEnd = b + 1 == paragraphs_.size();
    // The old end of the region moved by delta is its end in the new text. Removing the LF from
    // "ab\ncd" gives 3 + 2 + 0 - 1 = 4, the end of "abcd".
    size_t regionEnd = static_cast<size_t>(
        static_cast<long long>(last.start + last.length + last.breakLength) + delta);
    std::vector<Paragraph> fresh = split(text, paragraphs_[a].start, regionEnd, toEnd);
    std::pair<size_t, size_t> changed{0, 0};
    // Only when one paragraph stays one paragraph can its old line starts be reused; a split or a
    // join wraps the region afresh.
    bool sameShape = a == b && fresh.size() == 1;
    if (sameShape) {
        Paragraph updated = paragraphs_[a];
        updated.length = fresh[0].length;
        updated.breakLength = fresh[0].breakLength;
        changed = rewrapAround(text, updated, change);
        paragraphs_[a] = std::move(updated);
    } else {
        for (Paragraph& p : fresh) wrap(text, p, 0);
        paragraphs_.erase(paragraphs_.begin() + static_cast<long>(a),
                          paragraphs_.begin() + static_cast<long>(b) + 1);
        paragraphs_.insert(paragraphs_.begin() + static_cast<long>(a), fresh.begin(), fresh.end());
        // b now names the last new paragraph, so the loop below shifts only those the change did
        // not touch.
        b = a + fresh.size() - 1;
    }
    // Line starts are relative to their paragraph, so moving start is enough and nothing is
    // measured again.
    for (size_t i = b + 1; i < paragraphs_.size(); ++i)
        paragraphs_[i].start =
            static_cast<size_t>(static_cast<long long>(paragraphs_[i].start) + delta);
    renumber(a);
    size_t base = paragraphs_[a].firstLine;
    if (!sameShape) return ChangedLines{base, lineCount_ - 1, true};
    return ChangedLines{base + changed.first, base + changed.second, lineCount_ != linesBefore};
}

// Paragraphs before from must already be numbered, as the count goes on from the one just before.
// Paragraphs of 2, 1 and 3 lines get firstLine 0, 2 and 3, and lineCount_ becomes 6.
void EditLayout::renumber(size_t from) {
    size_t line =
        from == 0 ? 0 : paragraphs_[from - 1].firstLine + paragraphs_[from - 1].lineStarts.size();
    for (size_t i = from; i < paragraphs_.size(); ++i) {
        paragraphs_[i].firstLine = line;
        line += paragraphs_[i].lineStarts.size();
    }
    lineCount_ = line;
}

// Finds the last paragraph that starts at or before the position, so a position on a line break
// belongs to the paragraph it ends.
size_t EditLayout::paragraphOf(size_t position) const {
    auto it = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), position,
                               [](size_t p, const Paragraph& para) { return p < para.start; });
    return it == paragraphs_.begin() ? 0 : static_cast<size_t>(it - paragraphs_.begin()) - 1;
}

size_t EditLayout::paragraphOfLine(size_t line) const {
    auto it = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), line,
                               [](size_t l, const Paragraph& para) { return l < para.firstLine; });
    return it == paragraphs_.begin() ? 0 : static_cast<size_t>(it - paragraphs_.begin()) - 1;
}

// A position at a wrap point counts for the lower line: with line starts {0, 5}, relative position
// 5 gives the second line.
size_t EditLayout::lineOf(size_t position) const {
    if (paragraphs_.empty()) return 0;
    const Paragraph& p = paragraphs_[paragraphOf(position)];
    size_t relative = position > p.start ? position - p.start : 0;
    auto it = std::upper_bound(p.lineStarts.begin(), p.lineStarts.end(), relative);
    return p.firstLine + static_cast<size_t>(it - p.lineStarts.begin()) - 1;
}

size_t EditLayout::lineStart(size_t line) const {
    if (paragraphs_.empty()) return 0;
    // A line past the end is taken as the last one. lineCount_ - 1 cannot wrap round, because each
    // paragraph has at least one line.
    line = std::min(line, lineCount_ - 1);
    const Paragraph& p = paragraphs_[paragraphOfLine(line)];
    return p.start + p.lineStarts[line - p.firstLine];
}

size_t EditLayout::lineEnd(size_t line) const {
    if (paragraphs_.empty()) return 0;
    line = std::min(line, lineCount_ - 1);
    const Paragraph& p = paragraphs_[paragraphOfLine(line)];
    size_t index = line - p.firstLine;
    if (index + 1 < p.lineStarts.size()) return p.start + p.lineStarts[index + 1];
    return p.start + p.length;
}

// Adds up the clusters from the line's start, so the cost grows with the distance; a position
// before the line gives 0.
int EditLayout::xOnLine(const std::u16string& text, size_t line, size_t position) const {
    std::u16string_view view(text);
    position = std::min(position, text.size());
    int x = 0;
    for (size_t i = lineStart(line); i < position;) {
        size_t next = clusterEnd(view, i);
        x += measure_->advance(view.substr(i, next - i));
        i = next;
    }
    return x;
}

int EditLayout::xOf(const std::u16string& text, size_t position) const {
    return xOnLine(text, lineOf(position), position);
}

int EditLayout::lineWidth(const std::u16string& text, size_t line) const {
    return xOnLine(text, line, lineEnd(line));
}

size_t EditLayout::positionAt(const std::u16string& text, size_t line, int x) const {
    // The next line starts exactly at end only at a wrap point; after a hard break it starts
    // beyond the LF, and a final blank stays reachable.
    size_t start = lineStart(line), end = lineEnd(line);
    // A wrapped line's last blank belongs to it, but the caret goes before it.
    if (line + 1 < lineCount_ && end > start && lineStart(line + 1) == end &&
        isSpace(text[end - 1]))
        --end;
    std::u16string_view view(text.data(), end);
    int at = 0;
    for (size_t i = start; i < end;) {
        size_t next = clusterEnd(view, i);
        int w = measure_->advance(view.substr(i, next - i));
        // The nearer edge of a cluster wins: at a width of 10, an x less than 5 into it gives its
        // start and 5 or more goes on to the next.
        if (x < at + (w + 1) / 2) return i;
        at += w;
        i = next;
    }
    return end;
}

size_t EditLayout::takeMeasuredCount() {
    size_t n = measured_;
    measured_ = 0;
    return n;
}

}  // namespace platform
