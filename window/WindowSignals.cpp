#include "window/WindowSignals.h"

#include <poll.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>

#include "posix/PollRetry.h"

namespace window {

void watchSignals(Window::Shared& shared) {
    ::pthread_setname_np(::pthread_self(), "korv-signals");
    for (;;) {
        std::array<pollfd, 2> fds{
            {{shared.stopSignals.fd(), POLLIN, 0}, {shared.signalFd, POLLIN, 0}}};
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (shared.signalsStopping.load()) return;
            posix::pauseAfterFailedPoll();
            continue;
        }
        if (fds[0].revents != 0) return;
        signalfd_siginfo info{};
        if (::read(shared.signalFd, &info, sizeof info) == sizeof info) {
            shared.push(shared.signalEvent, static_cast<int>(info.ssi_signo));
        }
    }
}

}  // namespace window
