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

#include "posix/PollRetry.h"
#include "posix/PollTimeout.h"

namespace posix {

// Pushes bytes into a descriptor until all are taken, an error is final or the deadline has
// passed; FdSink wraps this as a sink that falls silent after its first failure. FdSink gives no
// deadline, so it waits as long as the reader needs. The reason for a failure travels in errno.
WriteResult writeAll(int fd, std::string_view bytes,
                     std::optional<std::chrono::steady_clock::time_point> deadline) {
    using Clock = std::chrono::steady_clock;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Looked at only when the descriptor is full, so even a deadline already past lets
            // through what fits at once.
            if (deadline && Clock::now() >= *deadline) return WriteResult::timedOut;
            pollfd p{fd, POLLOUT, 0};
            // -1 makes poll wait without limit.
            const int timeout = deadline ? pollTimeout(*deadline - Clock::now()) : -1;
            // What poll reports is not examined, since the next write shows whether there is room,
            // an error or still nothing.
            if (::poll(&p, 1, timeout) < 0) pauseAfterFailedPoll();
            continue;
        }
        return WriteResult::failed;
    }
    return WriteResult::complete;
}

void FdSink::write(std::string_view bytes) {
    if (failed_) return;
    if (writeAll(fd_, bytes) != WriteResult::failed) return;
    // Saved first, before later calls can overwrite errno.
    const int error = errno;
    // Set before the callback, so a write made from inside it returns at once.
    failed_ = true;
    if (onFailure_) onFailure_(error);
}

}  // namespace posix
