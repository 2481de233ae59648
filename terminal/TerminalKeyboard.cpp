// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The terminal's keyboard thread: it reads and decodes the keys as bytes arrive, takes the
// terminal's replies, answers the signals, and watches an output that is not a terminal. And
// standard input that is not a terminal, which the game's thread reads itself.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "posix/Message.h"
#include "posix/PollRetry.h"
#include "posix/PollTimeout.h"
#include "posix/PosixTexts.h"
#include "posix/SystemError.h"
#include "terminal/PatientLock.h"
#include "terminal/TerminalInput.h"
#include "terminal/TerminalTexts.h"

namespace terminal {

void TerminalInput::serviceLoop() {
    keyboardThread_.store(std::this_thread::get_id());
    KeyDecoder decoder;
    auto lastBytes = Clock::now();
    bool reading = keyboardIsTerminal_;
    std::optional<Clock::time_point> nextBlink;
    for (;;) {
        // The output is watched for its reader going away while nothing is written to it.
        std::array<pollfd, 3> fds{{{outputIsTerminal_ ? -1 : output_, 0, 0},
                                   {wakeKeyboard_.fd(), POLLIN, 0},
                                   {input_, POLLIN, 0}}};
        std::optional<Clock::time_point> deadline = nextBlink;
        if (decoder.holding()) {
            const auto decided = lastBytes + KeyDecoder::sequenceTimeout;
            deadline = deadline ? std::min(*deadline, decided) : decided;
        }
        const int timeout = deadline ? posix::pollTimeout(*deadline - Clock::now()) : -1;
        // A poll that keeps failing comes back as a hang-up: without this loop nothing would
        // read the keys or answer the signals.
        const posix::SignalWatch::Woken woken =
            signals_.wait(std::span(fds.data(), reading ? 3 : 2), timeout);
        if (woken.stopped) return;
        if (fds[1].revents != 0) wakeKeyboard_.drain();
        nextBlink = blinkIfDue();
        if (fds[0].revents != 0) {
            // A drawing under way is let finish, or given up on after a while.
            std::unique_lock lock(outputMutex_, std::defer_lock);
            lockWithin(lock, signalPatience);
            endWithoutOutput((fds[0].revents & POLLNVAL) != 0 ? EBADF : EPIPE);
        }
        if (woken.failure != 0) {
            endingSaid_ =
                posix::messageLine(posix::texts::signalsNotWatched, std::strerror(woken.failure));
        }
        if (woken.signal) onSignal(*woken.signal);
        if (reading || decoder.holding()) {
            const bool ready = reading && fds[2].revents != 0;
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

// The blink runs here, rests and wipes of the game's thread included, and only while blinking
// cells exist. A drawing under way is not waited for: the blink is tried again a moment later.
std::optional<TerminalInput::Clock::time_point> TerminalInput::blinkIfDue() {
    const std::unique_lock lock(outputMutex_, std::try_to_lock);
    if (!lock.owns_lock()) return Clock::now() + blinkRetry;
    const std::optional<std::chrono::nanoseconds> left = shown_->blinkIfDue();
    if (!left) return std::nullopt;
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(*left);
}

void TerminalInput::readKeys(KeyDecoder& decoder, Clock::time_point& lastBytes, bool& reading) {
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

void TerminalInput::answerReplies(const std::vector<TerminalReply>& replies) {
    if (!keyboardMode_.offeredBy(replies)) return;
    leaveToTheGame(keyboardModeWanted_);
}

// A file always has its next byte (or its end) ready; a pipe may not have it yet.
bool TerminalInput::pollWouldWait() const {
    if (keyboardIsTerminal_) return false;
    pollfd p{input_, POLLIN, 0};
    return ::poll(&p, 1, 0) == 0;
}

console::Key TerminalInput::readByte() {
    posix::PollFailures failures;
    for (;;) {
        repaintIfWanted();
        tellContinued();
        std::array<pollfd, 2> fds{{{input_, POLLIN, 0}, {wakeGame_.fd(), POLLIN, 0}}};
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            // As every poll the game cannot do without: waited out, or a hang-up when it
            // keeps failing. Never taken for the end of the keys.
            const int error = errno;
            if (!failures.retryAfter(error)) {
                endingSaid_ = posix::messageLine(texts::keysNotRead, std::strerror(error));
                endBySignal(SIGHUP);
            }
            continue;
        }
        failures.reset();
        if (fds[1].revents != 0) wakeGame_.drain();
        if (fds[0].revents == 0) continue;
        unsigned char byte = 0;
        const ssize_t n = ::read(input_, &byte, 1);
        if (n == 1) return console::Key::character(byte);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // The end of the keys ends the game as the player would; a failing read is no end.
        if (n < 0) throw posix::systemError(texts::keysNotRead, errno);
        throw console::InputEnded();
    }
}

}  // namespace terminal
