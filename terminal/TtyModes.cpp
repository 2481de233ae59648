// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "terminal/TtyModes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <vector>

namespace terminal {

// Derives the game's terminal settings from the user's and switches between the two. The
// constructor records each terminal's settings, so it has to run before enterGameMode changes
// them; enterGameMode works from that record, and restore writes it back unaltered.
termios gameModeOf(const termios& original, OutputMode output) {
    termios t = original;
    t.c_iflag &= ~static_cast<tcflag_t>(BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    t.c_iflag |= IGNBRK;  // Ctrl+Break does nothing
    if (output == OutputMode::asSent) t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // A read waits for at least one byte, with no timeout. A user's 0 and 5 would let it return
    // empty after half a second.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

TtyModes::TtyModes(std::initializer_list<int> fds, OutputMode output) : output_(output) {
    std::vector<dev_t> devices;
    for (const int fd : fds) {
        termios modes{};
        struct stat info {};
        if (::isatty(fd) == 0 || ::tcgetattr(fd, &modes) != 0 || ::fstat(fd, &info) != 0) {
            continue;
        }
        // Input and output on one terminal share st_rdev, so only the first descriptor is kept.
        if (std::find(devices.begin(), devices.end(), info.st_rdev) != devices.end()) continue;
        devices.push_back(info.st_rdev);
        saved_.push_back({fd, modes});
    }
}

namespace {

int setModes(int fd, const termios& modes) {
    int result = 0;
    // A signal can interrupt the call, so EINTR means try again.
    do {
        result = ::tcsetattr(fd, TCSANOW, &modes);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

// tcsetattr succeeds when any one of the changes was made; these are the ones the game needs.
bool inGameMode(int fd) {
    termios now{};
    constexpr auto needed = static_cast<tcflag_t>(ECHO | ICANON | ISIG);
    return ::tcgetattr(fd, &now) == 0 && (now.c_lflag & needed) == 0;
}

}  // namespace

int TtyModes::enterGameMode() const {
    for (const Saved& s : saved_) {
        if (const int error = setModes(s.fd, gameModeOf(s.modes, output_)); error != 0)
            return error;
        // The call reported success, so errno holds no reason to pass on.
        if (!inGameMode(s.fd)) return EINVAL;
    }
    return 0;
}

void TtyModes::restore() const {
    // Errors are dropped, so one failing terminal does not keep the rest from being restored.
    for (const Saved& s : saved_) setModes(s.fd, s.modes);
}

}  // namespace terminal
