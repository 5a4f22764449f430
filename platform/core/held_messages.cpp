/*
 * Keeps posted messages back while their top-level window is disabled and requeues them
 * afterwards.
 */
#include "platform/core/held_messages.h"

#include <vector>

#include "platform/core/window_manager.h"

namespace platform {

bool HeldMessages::mustWait(const PostedMessage& posted) {
    if (!posted.msg.hwnd) return false;
    if (!posted.deferred && posted.msg.message != WM_COMMAND) return false;
    Window* top = windowOf(topLevelOf(posted.msg.hwnd));
    // Without a top-level record nothing waits, so no message stays held for it.
    return top && (top->style & WS_DISABLED);
}

void HeldMessages::release(std::deque<PostedMessage>& queue) {
    std::vector<PostedMessage> free;
    for (auto it = held_.begin(); it != held_.end();) {
        if (mustWait(*it)) {
            ++it;
            continue;
        }
        free.push_back(*it);
        it = held_.erase(it);
    }
    // Inserted as one block: held A, B before queued C gives A, B, C.
    queue.insert(queue.begin(), free.begin(), free.end());
}

}  // namespace platform
