/*
 * Puts a memo file's text, or a notice in its place, into the document and has the viewer show it.
 * Both show and forget work in the same order: path, text, parse, then the viewer is told that its
 * content changed. show also clears the highlight, so markMatch has to come after it.
 */
#include "browser/browser_preview.h"

#include "resources/program_strings.h"
#include "resources/string_ids.h"
#include "store/memo_store.h"
#include "viewer/memo_viewer.h"
#include "wiki/memo_document.h"

void BrowserPreview::show(LPCWSTR path) {
    const LPCWSTR tooLarge = programString(kPreviewTooLargeString).data();
    int code = MemoStore::checkMemo(path);
    document_->setPath(path);
    if (code == MEMO_TOO_LARGE) {
        document_->setText(tooLarge);
    } else if (WCHAR* buffer = document_->newTextBuffer()) {
        // The buffer keeps the empty text unless the read gives a text to show; a memo holding
        // a NUL comes with each NUL shown as U+FFFD.
        if (MemoStore::readMemo(path, buffer) == MEMO_TOO_LARGE) document_->setText(tooLarge);
    }
    document_->parse();
    viewer_.setHighlight(0, 0);
    viewer_.invalidateContent();
}

void BrowserPreview::markMatch(TextRange match) {
    viewer_.setHighlight(match.start, match.end);
}

bool BrowserPreview::shows(std::u16string_view path) const {
    return std::u16string_view(document_->path) == path;
}

void BrowserPreview::forget(const MemoNode& doomed) {
    std::u16string_view shown(document_->path);
    const std::u16string gone = doomed.path();
    if (!shown.starts_with(gone)) return;
    // The shared start must end at a separator: when \Memo\Work goes, \Memo\Work\a.txt is emptied,
    // but \Memo\Workshop\a.txt has an s at that place and stays.
    if (shown.size() != gone.size() && shown[gone.size()] != u'\\') return;
    document_->setPath(nullptr);
    document_->setText(u"");
    document_->parse();
    viewer_.invalidateContent();
}

void BrowserPreview::scrollToSource(std::int32_t position) {
    viewer_.scrollToSource(position);
}

void BrowserPreview::redraw() {
    viewer_.invalidateContent();
}
