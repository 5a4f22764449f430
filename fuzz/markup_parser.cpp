// Any UTF-16 text parses into a sound chain of runs whose ranges stay inside the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/run_chain_check.h"
#include "wiki/memo_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // A byte below 0x80 is that character, so markup is common; a higher one starts a unit of
    // two bytes, which reaches Hangul, the surrogates and the rest. NUL ends no text early.
    std::u16string text;
    for (size_t i = 0; i < size; ++i) {
        char16_t c = data[i];
        if (c >= 0x80 && i + 1 < size) c = static_cast<char16_t>((c << 8) | data[++i]);
        text += c == 0 ? u'\n' : c;
    }
    MemoDocument doc;
    doc.setText(text.c_str());
    doc.parse();
    std::string problem = testing_support::checkChain(doc);
    if (!problem.empty()) {
        std::fprintf(stderr, "broken chain: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
