/*
 * Gathers the signals that concern the terminal, blocks them for the calling thread and can let
 * one through with its default effect. Threads started after the blocking inherit the mask.
 */
#include "console/TerminalSignals.h"

#include <pthread.h>

#include "console/TerminalError.h"
#include "console/TerminalTexts.h"

namespace console {

sigset_t terminalSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : endingSignals) sigaddset(&set, s);
    sigaddset(&set, SIGTSTP);
    sigaddset(&set, SIGCONT);
    sigaddset(&set, SIGWINCH);
    return set;
}

void blockTerminalSignals() {
    sigset_t set = terminalSignals();
    sigaddset(&set, SIGPIPE);
    // pthread_sigmask returns the error number instead of setting errno.
    if (const int error = pthread_sigmask(SIG_BLOCK, &set, nullptr); error != 0) {
        throw terminalError(terminalTexts::signalsNotHeld, error);
    }
}

// If the process survives or is continued, the signal is blocked again but its default action
// stays installed.
void raiseWithDefaultAction(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    // Raised while blocked, it would only come back through the signal descriptor.
    if (::pthread_sigmask(SIG_UNBLOCK, &one, nullptr) != 0) return;
    ::raise(signal);
    ::pthread_sigmask(SIG_BLOCK, &one, nullptr);
}

}  // namespace console
