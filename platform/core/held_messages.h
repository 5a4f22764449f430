// Posted messages that wait while a modal window holds their window: a command chosen before a
// question opened, and what the program posts as deferred (a change seen in a folder, a
// handover from a second start), run once the question is answered, never under it.
#pragma once

#include <deque>

#include "platform/api/window.h"

namespace platform {

struct PostedMessage {
    MSG msg{};
    bool deferred = false;  // posted with PostDeferredMessageW
};

class HeldMessages {
  public:
    // Whether the message must wait: a command or a deferred message for a window whose
    // top-level window a modal loop has disabled.
    static bool mustWait(const PostedMessage& posted);
    void hold(const PostedMessage& posted) { held_.push_back(posted); }
    // Moves what no longer waits to the front of the queue, in the order it was posted.
    void release(std::deque<PostedMessage>& queue);
    void clear() { held_.clear(); }

  private:
    std::deque<PostedMessage> held_;
};

}  // namespace platform
