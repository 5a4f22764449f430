// Messages from outside the program (changes in the memo root, memos handed over) that arrive
// while a question is open wait for its answer: acting under it could change or free what the
// question is about. Held in order, they are posted again once the main window takes input.
#pragma once

#include <functional>
#include <vector>

#include "platform/api/platform.h"

class HeldMessages {
  public:
    // Keeps the message when a question is open or earlier ones still wait, so that the order
    // stays; false when it is to be handled now.
    bool hold(HWND mainWindow, UINT msg, WPARAM wParam, LPARAM lParam);
    // The main window takes input again: what waits goes back to its queue, in order.
    void release(HWND mainWindow);
    // The program ends: each message still held is given to drop, which frees what it carries.
    void drop(const std::function<void(UINT msg, WPARAM wParam, LPARAM lParam)>& free);

  private:
    struct Held {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Held> held_;
};
