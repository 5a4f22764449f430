// Serving the change notification: the watch's host events, read and coalesced in real time,
// become WM_FILECHANGEINFO messages for the registered window.
#pragma once

namespace platform {

int changeNotifyFd();  // -1 when nothing is watched

struct ChangeServe {
    bool posted = false;  // messages were posted
    int nextDueMs = -1;   // until more fall due; -1 when none wait
};
// Reads what the host reported and posts the coalesced changes that are due.
ChangeServe serveChangeNotify();
void resetChangeNotify();

}  // namespace platform
