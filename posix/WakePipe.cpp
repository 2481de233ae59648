// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "posix/WakePipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace posix {

WakePipe::WakePipe() {
    std::array<int, 2> fds{};
    if (::pipe2(fds.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    read_ = fds[0];
    write_ = fds[1];
}

WakePipe::~WakePipe() {
    ::close(read_);
    ::close(write_);
}

void WakePipe::notify() const {
    const char byte = 1;
    // A full pipe is as good as a written byte: the reader wakes either way.
    [[maybe_unused]] const ssize_t n = ::write(write_, &byte, 1);
}

void WakePipe::drain() const {
    std::array<char, 64> buffer{};
    while (::read(read_, buffer.data(), buffer.size()) > 0) {
    }
}

}  // namespace posix
