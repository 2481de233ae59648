// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The terminal's keyboard thread: it reads and decodes the keys as bytes arrive, takes the
// terminal's replies, answers the signals, and watches an output that is not a terminal. And
// standard input that is not a terminal, which the game's thread reads itself.
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "posix/PollTimeout.h"
#include "terminal/PatientLock.h"
#include "terminal/Terminal.h"

namespace terminal {

void Terminal::serviceLoop() {
    KeyDecoder decoder;
    auto lastBytes = Clock::now();
    bool reading = keyboardIsTerminal_;
    for (;;) {
        // The output is watched for its reader going away while nothing is written to it.
        std::array<pollfd, 2> fds{{{outputIsTerminal_ ? -1 : output_, 0, 0}, {input_, POLLIN, 0}}};
        const int timeout =
            decoder.holding()
                ? posix::pollTimeout(lastBytes + KeyDecoder::sequenceTimeout - Clock::now())
                : -1;
        // A poll that keeps failing comes back as a hang-up: without this loop nothing would
        // read the keys or answer the signals.
        const posix::SignalWatch::Woken woken =
            signals_.wait(std::span(fds.data(), reading ? 2 : 1), timeout);
        if (woken.stopped) return;
        if (fds[0].revents != 0) {
            // A drawing under way is let finish, or given up on after a while.
            std::unique_lock lock(outputMutex_, std::defer_lock);
            lockWithin(lock, signalPatience);
            endWithoutOutput((fds[0].revents & POLLNVAL) != 0 ? EBADF : EPIPE);
        }
        if (woken.signal) onSignal(*woken.signal);
        if (reading || decoder.holding()) {
            const bool ready = reading && fds[1].revents != 0;
            if (ready) {
                readKeys(decoder, lastBytes, reading);
            } else {
                std::vector<console::Key> keys;
                decoder.idle(
                    std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - lastBytes),
                    keys);
                for (const console::Key& key : keys) keys_.push(key);
                if (!keys.empty()) wakeGame_.notify();
            }
        }
    }
}

void Terminal::readKeys(KeyDecoder& decoder, Clock::time_point& lastBytes, bool& reading) {
    std::array<char, 256> buffer{};
    const ssize_t n = ::read(input_, buffer.data(), buffer.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    const auto now = Clock::now();
    std::vector<console::Key> keys;
    if (n > 0) {
        decoder.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)),
                     std::chrono::duration_cast<std::chrono::microseconds>(now - lastBytes), keys);
        lastBytes = now;
        answerReplies(decoder.takeReplies());
    } else {
        // The terminal is gone: what is held is all there will be.
        decoder.idle(KeyDecoder::sequenceTimeout, keys);
        reading = false;
    }
    for (const console::Key& key : keys) keys_.push(key);
    // Only after the last keys are queued, so none is lost to the end.
    if (!reading) inputEnded_.store(true);
    if (!keys.empty() || !reading) wakeGame_.notify();
}

void Terminal::answerReplies(const std::vector<TerminalReply>& replies) {
    if (!keyboardMode_.offeredBy(replies)) return;
    std::unique_lock lock(outputMutex_, std::defer_lock);
    if (lockWithin(lock, signalPatience)) {
        keyboardMode_.push();
    } else {
        repaintWanted_.store(true);  // the game's thread pushes it with the repaint
        wakeGame_.notify();
    }
}

console::Key Terminal::readByte() {
    for (;;) {
        repaintIfWanted();
        std::array<pollfd, 2> fds{{{input_, POLLIN, 0}, {wakeGame_.fd(), POLLIN, 0}}};
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) throw console::InputEnded();
        if (fds[1].revents != 0) wakeGame_.drain();
        if (fds[0].revents == 0) continue;
        unsigned char byte = 0;
        const ssize_t n = ::read(input_, &byte, 1);
        if (n == 1) return console::Key::character(byte);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        throw console::InputEnded();
    }
}

}  // namespace terminal
