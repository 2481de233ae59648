// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

namespace posix {

// A self-pipe: one thread blocked in poll(2) on fd() is woken by notify() from another. Throws
// SystemError when the system gives no pipe.
class WakePipe {
  public:
    WakePipe();
    ~WakePipe();
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;

    [[nodiscard]] int fd() const { return read_; }
    void notify() const;
    // Empties the pipe after a wake-up, so the next poll blocks again.
    void drain() const;

  private:
    int read_ = -1;
    int write_ = -1;
};

}  // namespace posix
