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
    if (const int error = pthread_sigmask(SIG_BLOCK, &set, nullptr); error != 0) {
        throw terminalError(terminalTexts::signalsNotHeld, error);
    }
}

}  // namespace console
