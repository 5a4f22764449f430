// The edit control on a full memo: typing one character in the middle of 32175 characters,
// and replacing the selection there with 63 characters, as Insert Date and the macros do.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/api/platform.h"
#include "platform/backend/session.h"
#include "platform/core/message_queue.h"

namespace {

std::u16string fullMemo() {
    const std::u16string lines[] = {
        u"= 회의 메모 Meeting notes",
        u"* Discuss the release plan for the next quarter and who does what",
        u"** 다음 주까지 초안을 작성한다 and send it around for review",
        u"A longer paragraph that wraps over several lines of the narrow screen because it "
        u"keeps going with words and more words until the line is full.",
        u"",
    };
    std::u16string text;
    for (size_t i = 0; text.size() < 32175; ++i) text += lines[i % 5] + u"\r\n";
    text.resize(32175);
    return text;
}

struct Editor {
    Editor() {
        platform::SessionOptions o;
        o.width = 240;
        o.height = 320;
        o.dpi = 96;
        platform::startSession(o);
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"BenchParent";
        RegisterClassW(&wc);
        parent = CreateWindowExW(0, u"BenchParent", u"", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        edit = CreateWindowExW(
            0, u"edit", u"",
            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_AUTOVSCROLL | ES_MULTILINE, 0, 0,
            240, 268, parent, reinterpret_cast<HMENU>(502), nullptr, nullptr);
        SendMessageW(edit, EM_LIMITTEXT, 0, 0);
        SetFocus(edit);
        reload();
    }
    ~Editor() { platform::endSession(); }
    void reload() {
        SetWindowTextW(edit, memo.c_str());
        SendMessageW(edit, EM_SETSEL, memo.size() / 2, memo.size() / 2);
        SendMessageW(edit, EM_SCROLLCARET, 0, 0);
        platform::runUntilIdle();
    }
    std::u16string memo = fullMemo();
    HWND parent = nullptr;
    HWND edit = nullptr;
};

void typeOneCharacter(benchmark::State& state, bool paint) {
    Editor editor;
    int typed = 0;
    for (auto _ : state) {
        SendMessageW(editor.edit, WM_CHAR, u'x', 1);
        if (paint) UpdateWindow(editor.edit);
        if (++typed % 500 == 0) {
            state.PauseTiming();
            editor.reload();
            state.ResumeTiming();
        }
    }
}

void BM_TypeInTheMiddleOfAFullMemo(benchmark::State& state) {
    typeOneCharacter(state, false);
}
BENCHMARK(BM_TypeInTheMiddleOfAFullMemo)->Unit(benchmark::kMicrosecond);

void BM_TypeAndPaintInTheMiddleOfAFullMemo(benchmark::State& state) {
    typeOneCharacter(state, true);
}
BENCHMARK(BM_TypeAndPaintInTheMiddleOfAFullMemo)->Unit(benchmark::kMicrosecond);

void BM_ReplaceSelectionWith63Characters(benchmark::State& state) {
    Editor editor;
    const std::u16string insert(u"2009-11-26 Thursday 14:05:09 and the rest of a long macro text!");
    int done = 0;
    for (auto _ : state) {
        SendMessageW(editor.edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(insert.c_str()));
        if (++done % 100 == 0) {
            state.PauseTiming();
            editor.reload();
            state.ResumeTiming();
        }
    }
    state.counters["inserted"] = static_cast<double>(insert.size());
}
BENCHMARK(BM_ReplaceSelectionWith63Characters)->Unit(benchmark::kMicrosecond);

void BM_LoadAFullMemo(benchmark::State& state) {
    Editor editor;
    for (auto _ : state) SetWindowTextW(editor.edit, editor.memo.c_str());
}
BENCHMARK(BM_LoadAFullMemo)->Unit(benchmark::kMillisecond);

}  // namespace
