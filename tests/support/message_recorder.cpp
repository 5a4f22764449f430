/*
 * Subclasses a control and its parent, logs the messages they get, and checks the log against an
 * expected list. recordingProc is a plain callback, so it reaches the recorder through active_ and
 * the original procedure through previous_. It logs a message unless isNoise rejects it and passes
 * it on in either case, so the windows go on working. matchesSequence walks the log and the
 * expected list together and fails at the first message that does not fit.
 */
#include "tests/support/message_recorder.h"

#include <sstream>

#include "platform/api/controls.h"

namespace testing_support {

MessageRecorder* MessageRecorder::active_ = nullptr;

MessageRecorder::MessageRecorder(HWND control) {
    // Set before any procedure is replaced, as messages can reach recordingProc from then on.
    active_ = this;
    for (HWND h : {control, GetParent(control)}) {
        // previous_ must hold the original procedure: hooking a window twice would store
        // recordingProc itself, which would then call itself without end.
        if (!h || previous_.count(h)) continue;
        previous_[h] = reinterpret_cast<WNDPROC>(
            SetWindowLongW(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&recordingProc)));
    }
}

MessageRecorder::~MessageRecorder() {
    for (auto& [hwnd, proc] : previous_) {
        // A window may have been destroyed during the test, and then has no procedure to restore.
        if (IsWindow(hwnd)) SetWindowLongW(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
    }
    active_ = nullptr;
}

bool MessageRecorder::isNoise(UINT msg) {
    return msg == WM_PAINT || msg == WM_ERASEBKGND || msg == WM_NCPAINT ||
           (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_GETDLGCODE ||
           msg == WM_GETFONT || msg == WM_GETTEXTLENGTH || msg == WM_GETTEXT || msg == WM_SETCURSOR;
}

std::vector<UINT> MessageRecorder::messagesTo(HWND hwnd) const {
    std::vector<UINT> out;
    for (const RecordedMessage& m : messages_) {
        if (m.hwnd == hwnd) out.push_back(m.msg);
    }
    return out;
}

std::vector<int> MessageRecorder::notifyCodes() const {
    std::vector<int> out;
    for (const RecordedMessage& m : messages_) {
        if (m.msg == WM_NOTIFY) out.push_back(m.notifyCode);
    }
    return out;
}

LRESULT CALLBACK MessageRecorder::recordingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    MessageRecorder* self = active_;
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    auto it = self->previous_.find(hwnd);
    if (it == self->previous_.end()) return DefWindowProcW(hwnd, msg, wp, lp);
    int code = 0;
    if (msg == WM_NOTIFY && lp) code = static_cast<int>(reinterpret_cast<const NMHDR*>(lp)->code);
    // Logged before the call, so messages that the original procedure sends in turn come after the
    // one that caused them.
    if (!isNoise(msg)) self->record({hwnd, msg, wp, lp, code});
    return CallWindowProcW(it->second, hwnd, msg, wp, lp);
}

std::string describe(const RecordedMessage& m) {
    std::ostringstream s;
    s << "{hwnd " << m.hwnd << ", msg 0x" << std::hex << m.msg << ", wParam 0x" << m.wParam;
    // Back to decimal, as common control codes are negative and hard to read in hex.
    if (m.msg == WM_NOTIFY) s << std::dec << ", code " << m.notifyCode;
    s << "}";
    return s.str();
}

namespace {
bool matches(const ExpectedMessage& e, const RecordedMessage& m) {
    if (e.hwnd && e.hwnd != m.hwnd) return false;
    if (e.msg != m.msg) return false;
    if (e.checkCode && e.notifyCode != m.notifyCode) return false;
    return !e.checkWParam || e.wParam == m.wParam;
}

std::string describe(const ExpectedMessage& e) {
    std::ostringstream s;
    s << (e.optional ? "optional " : "") << "{hwnd " << e.hwnd << ", msg 0x" << std::hex << e.msg;
    if (e.checkWParam) s << ", wParam 0x" << e.wParam;
    if (e.checkCode) s << std::dec << ", code " << e.notifyCode;
    s << "}";
    return s.str();
}

std::string listing(const std::vector<RecordedMessage>& got) {
    std::string out;
    for (const RecordedMessage& m : got) out += "\n  " + describe(m);
    return out;
}
}  // namespace

::testing::AssertionResult matchesSequence(const MessageRecorder& recorder,
                                           const std::vector<ExpectedMessage>& sequence) {
    const std::vector<RecordedMessage>& got = recorder.messages();
    size_t e = 0;
    // An optional entry stays current as long as messages match it, and is skipped at the first
    // that does not. With an optional A before a required A and a single A in the log, the
    // optional entry takes it and the required one is reported missing.
    for (size_t g = 0; g < got.size(); ++g) {
        while (e < sequence.size() && sequence[e].optional && !matches(sequence[e], got[g])) ++e;
        if (e == sequence.size())
            return ::testing::AssertionFailure()
                   << "unexpected " << describe(got[g]) << " at " << g << "; got:" << listing(got);
        if (!matches(sequence[e], got[g]))
            return ::testing::AssertionFailure() << "expected " << describe(sequence[e]) << " at "
                                                 << g << "; got:" << listing(got);
        if (!sequence[e].optional) ++e;
    }
    while (e < sequence.size() && sequence[e].optional) ++e;
    if (e < sequence.size())
        return ::testing::AssertionFailure()
               << "missing " << describe(sequence[e]) << "; got:" << listing(got);
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
