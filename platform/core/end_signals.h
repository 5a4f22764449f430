// The signals that ask the program to end (SIGTERM from a logout or shutdown, SIGHUP when its
// terminal goes, SIGINT from Ctrl+C) become messages: blocked in every thread from the start and
// read from a signalfd by the loop, so that every top-level window gets WM_ENDSESSION (the
// program writes what it must keep, asking nothing) and the program ends through its own loop.
#pragma once

namespace platform {

// Blocks the three signals for the process and opens their descriptor. Called before any
// thread starts, so that every thread inherits the mask and none takes a signal itself.
void watchEndSignals();
// Closes the descriptor and gives the signals their default effect again.
void stopWatchingEndSignals();

// Whether a signal has arrived and not been taken; a wait that can last (a backend's, a
// script's idle) asks it to stop early.
bool endSignalArrived();
// The signal that arrived, once, or 0.
int takeEndSignal();

// Tells every top-level window that the session ends (WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP)
// and posts the quit message with 128 plus the signal's number, the code a shell expects of a
// program that a signal ended.
void endSessionBySignal(int signal);

}  // namespace platform
