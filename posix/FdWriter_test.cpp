// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "posix/FdWriter.h"

#include <fcntl.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "posix/NonBlockingTwin.h"

namespace posix {
namespace {

// A pipe for the test; SIGPIPE is ignored meanwhile, as the game blocks it, so that a write to a
// pipe without a reader fails instead of ending the test program.
class TestPipe {
  public:
    TestPipe() {
        EXPECT_EQ(::pipe(ends_.data()), 0);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~TestPipe() {
        closeReader();
        ::close(ends_[1]);
        ::sigaction(SIGPIPE, &previous_, nullptr);
    }
    TestPipe(const TestPipe&) = delete;
    TestPipe& operator=(const TestPipe&) = delete;

    [[nodiscard]] int writer() const { return ends_[1]; }
    [[nodiscard]] int reader() const { return ends_[0]; }
    void closeReader() {
        if (ends_[0] >= 0) ::close(ends_[0]);
        ends_[0] = -1;
    }

  private:
    std::array<int, 2> ends_{-1, -1};
    struct sigaction previous_ {};
};

// The owner hears of a lost output once, with its error, and nothing is written after it.
TEST(FdSink, TellsItsOwnerOnceWhenTheReaderHasGone) {
    TestPipe pipe;
    std::vector<int> errors;
    FdSink sink(pipe.writer(), [&errors](int error) { errors.push_back(error); });
    sink.write("first screen");
    EXPECT_TRUE(errors.empty());

    pipe.closeReader();
    sink.write("second screen");
    sink.write("third screen");
    EXPECT_EQ(errors, std::vector<int>{EPIPE});
}

TEST(FdSink, AClosedDescriptorIsAFailureToo) {
    TestPipe pipe;
    const int fd = ::dup(pipe.writer());
    ::close(fd);
    std::vector<int> errors;
    FdSink sink(fd, [&errors](int error) { errors.push_back(error); });
    sink.write("screen");
    EXPECT_EQ(errors, std::vector<int>{EBADF});
}

bool blocks(int fd) {
    return (::fcntl(fd, F_GETFL) & O_NONBLOCK) == 0;
}

// A reader that has stopped: the write through the twin gives up at its deadline, already
// passed here, where the pipe's own descriptor would wait for ever; and that descriptor, which
// the shell may share, is left blocking.
TEST(NonBlockingTwin, AWriteToAStoppedReaderKeepsItsDeadline) {
    TestPipe pipe;
    const int twin = nonBlockingTwin(pipe.writer());
    ASSERT_GE(twin, 0);
    EXPECT_FALSE(blocks(twin));
    EXPECT_TRUE(blocks(pipe.writer()));
    const std::string screen(1 << 20, 'x');  // more than a pipe holds
    EXPECT_EQ(writeAll(twin, screen, std::chrono::steady_clock::now()), WriteResult::timedOut);
    ::close(twin);
}

// A regular file never holds a write up for long, and reopening it would lose its position.
TEST(NonBlockingTwin, NoneForARegularFile) {
    char path[] = "/tmp/korvalantis-twin-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::unlink(path);
    EXPECT_EQ(nonBlockingTwin(fd), -1);
    ::close(fd);
}

}  // namespace
}  // namespace posix
