/*
 * Reads the modes of each distinct terminal among the given descriptors once, at construction, so
 * that game mode is derived from those saved modes and restore() can write them back unchanged.
 */
#include "console/TtyModes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace console {

termios gameModeOf(const termios& original) {
    termios t = original;
    t.c_iflag &= ~static_cast<tcflag_t>(BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    t.c_iflag |= IGNBRK;  // Ctrl+Break does nothing
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // A read waits for one byte at least, with no timer.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

TtyModes::TtyModes(std::initializer_list<int> fds) {
    std::vector<dev_t> devices;
    for (const int fd : fds) {
        termios modes{};
        struct stat info {};
        if (::isatty(fd) == 0 || ::tcgetattr(fd, &modes) != 0 || ::fstat(fd, &info) != 0) {
            continue;
        }
        // Two descriptors open on one terminal, such as stdin and stdout, share st_rdev, so that
        // terminal is saved only once.
        if (std::find(devices.begin(), devices.end(), info.st_rdev) != devices.end()) continue;
        devices.push_back(info.st_rdev);
        saved_.push_back({fd, modes});
    }
}

void TtyModes::enterGameMode() const {
    for (const Saved& s : saved_) {
        const termios game = gameModeOf(s.modes);
        ::tcsetattr(s.fd, TCSANOW, &game);
    }
}

void TtyModes::restore() const {
    for (const Saved& s : saved_) ::tcsetattr(s.fd, TCSANOW, &s.modes);
}

}  // namespace console
