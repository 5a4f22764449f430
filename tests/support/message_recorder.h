// Records what a subclassed control and its parent receive, and compares it with an expected
// sequence in which incidental messages are marked optional.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/api/window.h"

namespace testing_support {

struct RecordedMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    int notifyCode;  // the header's code of a WM_NOTIFY, read while it is sent; else 0
};

struct ExpectedMessage {
    HWND hwnd = nullptr;  // nullptr: any window
    UINT msg = 0;
    WPARAM wParam = 0;
    bool checkWParam = true;
    bool optional = false;  // may appear any number of times here, or not at all
    bool checkCode = false;
    int notifyCode = 0;
};

inline ExpectedMessage expected(HWND hwnd, UINT msg, WPARAM wParam) {
    return ExpectedMessage{hwnd, msg, wParam, true, false, false, 0};
}
inline ExpectedMessage expectedAnyParam(HWND hwnd, UINT msg) {
    return ExpectedMessage{hwnd, msg, 0, false, false, false, 0};
}
inline ExpectedMessage optional(UINT msg) {
    return ExpectedMessage{nullptr, msg, 0, false, true, false, 0};
}
// WM_NOTIFY to the window with the code.
inline ExpectedMessage notified(HWND hwnd, int code) {
    return ExpectedMessage{hwnd, WM_NOTIFY, 0, false, false, true, code};
}
// A WM_NOTIFY with the code that may appear any number of times here, or not at all.
inline ExpectedMessage optionalNotify(int code) {
    return ExpectedMessage{nullptr, WM_NOTIFY, 0, false, true, true, code};
}

// One recorder at a time: it replaces the procedures of the control and of its parent and
// puts them back when it goes.
class MessageRecorder {
  public:
    explicit MessageRecorder(HWND control);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void clear() { messages_.clear(); }
    const std::vector<RecordedMessage>& messages() const { return messages_; }
    // Messages never recorded: painting, colours and the dialog manager's questions.
    static bool isNoise(UINT msg);
    std::vector<UINT> messagesTo(HWND hwnd) const;
    std::vector<int> notifyCodes() const;  // of every WM_NOTIFY, in order

  private:
    static LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void record(const RecordedMessage& m) { messages_.push_back(m); }

    std::map<HWND, WNDPROC> previous_;
    std::vector<RecordedMessage> messages_;
    static MessageRecorder* active_;
};

std::string describe(const RecordedMessage& m);
::testing::AssertionResult matchesSequence(const MessageRecorder& recorder,
                                           const std::vector<ExpectedMessage>& sequence);

#define EXPECT_SEQUENCE(recorder, ...) \
    EXPECT_TRUE(::testing_support::matchesSequence(recorder, __VA_ARGS__))

}  // namespace testing_support
