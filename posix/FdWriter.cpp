// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "posix/FdWriter.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

namespace posix {

namespace {

// Milliseconds until the deadline for poll(): -1 waits without end.
int pollTimeout(std::optional<std::chrono::steady_clock::time_point> deadline) {
    if (!deadline) return -1;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

WriteResult writeAll(int fd, std::string_view bytes,
                     std::optional<std::chrono::steady_clock::time_point> deadline) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            const int timeout = pollTimeout(deadline);
            if (::poll(&p, 1, timeout) == 0 && deadline) return WriteResult::timedOut;
            continue;
        }
        return WriteResult::failed;
    }
    return WriteResult::complete;
}

void FdSink::write(std::string_view bytes) {
    if (failed_) return;
    if (writeAll(fd_, bytes) != WriteResult::failed) return;
    const int error = errno;
    failed_ = true;
    if (onFailure_) onFailure_(error);
}

}  // namespace posix
