// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "posix/NonBlockingTwin.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string>

namespace posix {

namespace {

int openFresh(const char* path) {
    return ::open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// Whether `twin` reaches the very file `fd` does (a path may have been replaced meanwhile).
bool sameFile(int fd, int twin) {
    struct stat a {};
    struct stat b {};
    return ::fstat(fd, &a) == 0 && ::fstat(twin, &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino && a.st_rdev == b.st_rdev;
}

}  // namespace

int nonBlockingTwin(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) return -1;
    // /proc opens a pipe as well as a terminal; a terminal's own name does without /proc.
    int twin = openFresh(("/proc/self/fd/" + std::to_string(fd)).c_str());
    if (twin < 0 && ::isatty(fd) != 0) {
        std::array<char, 256> name{};
        if (::ttyname_r(fd, name.data(), name.size()) == 0) twin = openFresh(name.data());
    }
    if (twin >= 0 && !sameFile(fd, twin)) {
        ::close(twin);
        return -1;
    }
    return twin;
}

}  // namespace posix
