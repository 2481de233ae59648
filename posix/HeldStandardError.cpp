// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "posix/HeldStandardError.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "posix/FdWriter.h"
#include "posix/NonBlockingTwin.h"
#include "posix/Sanitized.h"

namespace posix {

namespace {

bool reachesOneOf(int fd, std::initializer_list<int> terminals) {
    struct stat error {};
    if (::isatty(fd) == 0 || ::fstat(fd, &error) != 0) return false;
    for (const int terminal : terminals) {
        struct stat info {};
        // Terminals are compared by device number (st_rdev), so two descriptors opened separately
        // on one terminal still match.
        if (::isatty(terminal) != 0 && ::fstat(terminal, &info) == 0 &&
            info.st_rdev == error.st_rdev) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Under a sanitizer nothing is held, here or by a later hold(): a report that ends the process
// would be lost with the memory.
HeldStandardError::HeldStandardError(std::initializer_list<int> terminals)
    : reachesTheTerminal_(!sanitized && reachesOneOf(STDERR_FILENO, terminals)) {
    hold();
}

void HeldStandardError::hold() {
    if (!reachesTheTerminal_ || held_ >= 0) return;
    const int held = ::memfd_create("korvalantis-stderr", MFD_CLOEXEC);
    if (held < 0) return;
    // The copy takes the lowest free number from 3 up, so it never lands on a standard stream's.
    original_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (original_ < 0 || ::dup2(held, STDERR_FILENO) < 0) {
        if (original_ >= 0) ::close(original_);
        original_ = -1;
        ::close(held);
        return;
    }
    held_ = held;
    // Made from original_, since descriptor 2 now leads to the memory file.
    originalTwin_ = nonBlockingTwin(original_);
}

HeldStandardError::~HeldStandardError() {
    release(std::chrono::steady_clock::now() + std::chrono::milliseconds(250));
}

void HeldStandardError::release(std::chrono::steady_clock::time_point deadline) {
    if (held_ < 0) return;
    ::dup2(original_, STDERR_FILENO);
    std::array<char, 4096> buffer{};
    long left = heldLimit;
    for (off_t at = 0; left > 0;) {
        // Read at an offset of its own, because held_ shares its file position with the descriptor
        // 2 that wrote there. With 70000 bytes held, 16 full reads bring left from 65536 to 0 and
        // the rest is not shown.
        const ssize_t n = ::pread(held_, buffer.data(), buffer.size(), at);
        if (n <= 0) break;
        const auto shown = static_cast<std::size_t>(n < left ? n : left);
        // One deadline covers all the chunks, and the first that is not written completely ends
        // the loop.
        if (writeAll(originalForWriting(), std::string_view(buffer.data(), shown), deadline) !=
            WriteResult::complete) {
            break;
        }
        at += n;
        left -= n;
    }
    close();
}

void HeldStandardError::releasedElsewhere() {
    if (held_ >= 0) close();
}

void HeldStandardError::close() {
    ::close(held_);
    ::close(original_);
    if (originalTwin_ >= 0) ::close(originalTwin_);
    held_ = original_ = originalTwin_ = -1;
}

}  // namespace posix
