#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "console/ByteSink.h"

namespace console {

enum class WriteResult { complete, failed, timedOut };

// Writes all of `bytes`, looping over short writes, EINTR and EAGAIN (waiting for the descriptor
// to take more). With a deadline it gives up once that has passed: a restore on the way out must
// not hang on a terminal that no longer reads.
WriteResult writeAll(int fd, std::string_view bytes,
                     std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

// A sink that writes straight to a descriptor. A terminal that has gone away (EIO, EPIPE) is
// written to no more; the hang-up signal ends the game.
class FdSink final : public ByteSink {
  public:
    explicit FdSink(int fd) : fd_(fd) {}
    void write(std::string_view bytes) override;

  private:
    int fd_;
    bool failed_ = false;
};

}  // namespace console
