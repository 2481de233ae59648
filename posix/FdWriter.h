// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "posix/ByteSink.h"

namespace posix {

enum class WriteResult { complete, failed, timedOut };

// Writes all of `bytes`, looping over short writes, EINTR and EAGAIN (waiting for the descriptor
// to take more). With a deadline, on a descriptor that does not block (nonBlockingTwin), it gives
// up once that has passed: a restore on the way out must not hang on a terminal that no longer
// reads. A blocking descriptor holds its write until the reader takes it, deadline or not.
WriteResult writeAll(int fd, std::string_view bytes,
                     std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

// A sink that writes straight to a descriptor. Once a write fails for good (not EINTR or
// EAGAIN) nothing more is written, and `onFailure`, if given, is told the error once, on the
// writing thread.
class FdSink final : public ByteSink {
  public:
    using OnFailure = std::function<void(int error)>;

    explicit FdSink(int fd, OnFailure onFailure = {}) : fd_(fd), onFailure_(std::move(onFailure)) {}
    void write(std::string_view bytes) override;

  private:
    int fd_;
    OnFailure onFailure_;
    bool failed_ = false;
};

}  // namespace posix
