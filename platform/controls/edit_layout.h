// The edit control's lines: hard lines (paragraphs) split at LF, each wrapped at spaces into
// visual lines, measured and broken by whole clusters. A change lays out again only the lines
// it touches.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/edit_text.h"

namespace platform {

// The advance in pixels of one cluster (as platform/gdi/clusters.h finds them).
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    virtual int advance(std::u16string_view cluster) = 0;
};

// The visual lines a change laid out again; when the number of lines changed, every line
// below moved as well.
struct ChangedLines {
    size_t first = 0;
    size_t last = 0;
    bool linesBelowMoved = false;
};

class EditLayout {
  public:
    // wrapWidth <= 0: no wrapping. singleLine: the whole text is one line.
    void configure(TextMeasure* measure, int wrapWidth, bool singleLine);
    void reset(const std::u16string& text);
    ChangedLines update(const std::u16string& text, const TextChange& change);

    size_t lineCount() const { return lineCount_; }
    size_t lineOf(size_t position) const;  // the visual line that shows a position
    size_t lineStart(size_t line) const;
    size_t lineEnd(size_t line) const;  // before the line break or the wrap point's next line
    // The x of a position on its line, from the line's start.
    int xOf(const std::u16string& text, size_t position) const;
    int xOnLine(const std::u16string& text, size_t line, size_t position) const;
    size_t positionAt(const std::u16string& text, size_t line, int x) const;
    int lineWidth(const std::u16string& text, size_t line) const;

    // How many units were measured since the last call (to show work stays local).
    size_t takeMeasuredCount();

  private:
    struct Paragraph {
        size_t start = 0;
        size_t length = 0;               // without the line break
        size_t breakLength = 0;          // 0 at the end of the text, 1 for LF, 2 for CR LF
        std::vector<size_t> lineStarts;  // relative to start; the first is 0
        size_t firstLine = 0;
    };

    std::vector<Paragraph> split(const std::u16string& text, size_t from, size_t to,
                                 bool toEnd) const;
    void wrap(const std::u16string& text, Paragraph& p, size_t fromLine);
    // Gives the paragraph's lines [first, last] that hold different text now.
    std::pair<size_t, size_t> rewrapAround(const std::u16string& text, Paragraph& p,
                                           const TextChange& change);
    // searched, when given, is told where the search ended: past the cluster that overflowed.
    size_t nextLineStart(const std::u16string& text, size_t from, size_t end,
                         size_t* searched = nullptr);
    void renumber(size_t fromParagraph);
    size_t paragraphOf(size_t position) const;
    size_t paragraphOfLine(size_t line) const;

    TextMeasure* measure_ = nullptr;
    int wrapWidth_ = 0;
    bool singleLine_ = false;
    std::vector<Paragraph> paragraphs_;
    size_t lineCount_ = 0;
    size_t measured_ = 0;
};

}  // namespace platform
