#include "console/TerminalSignals.h"

#include <pthread.h>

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
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void raiseWithDefaultAction(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    ::raise(signal);
    ::pthread_sigmask(SIG_BLOCK, &one, nullptr);
}

}  // namespace console
