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
};

struct ExpectedMessage {
    HWND hwnd = nullptr;  // nullptr: any window
    UINT msg = 0;
    WPARAM wParam = 0;
    bool checkWParam = true;
    bool optional = false;  // may appear any number of times here, or not at all
};

inline ExpectedMessage expected(HWND hwnd, UINT msg, WPARAM wParam) {
    return ExpectedMessage{hwnd, msg, wParam, true, false};
}
inline ExpectedMessage expectedAnyParam(HWND hwnd, UINT msg) {
    return ExpectedMessage{hwnd, msg, 0, false, false};
}
inline ExpectedMessage optional(UINT msg) {
    return ExpectedMessage{nullptr, msg, 0, false, true};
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
