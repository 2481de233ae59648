#include "terminal/Terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "posix/PollRetry.h"
#include "posix/Signals.h"
#include "posix/SystemError.h"
#include "terminal/CrashRestore.h"
#include "terminal/KeyboardMode.h"
#include "terminal/TerminalTexts.h"

namespace terminal {

namespace {

using namespace std::chrono_literals;

// How long a signal waits for a drawing operation to finish, and for the terminal to take
// the restore, before it goes ahead anyway.
constexpr std::chrono::milliseconds signalPatience = 1s;

int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// Takes the lock unless another holder keeps it past the deadline. (Polled with try_lock
// rather than a timed mutex, whose clock-based lock ThreadSanitizer does not see.)
bool lockWithin(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!lock.try_lock()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Without a screen there is no game. Checked before any descriptor of ours is made, since the
// first of them would take the closed one's number and be written to.
int openOutput(int fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
        throw posix::SystemError(std::string(texts::outputClosed));
    }
    return fd;
}

// Failures of the keyboard thread's poll() that may pass, and how long they may go on.
bool mayPass(int error) {
    return error == EINTR || error == EAGAIN || error == ENOMEM;
}
constexpr std::chrono::milliseconds pollFailureLimit = 2s;

// How long the end waits for the answer to the keyboard-mode query, which every terminal sends
// at once.
constexpr std::chrono::milliseconds replyPatience = 100ms;

}  // namespace

Terminal::Terminal(Options options)
    : input_(options.input),
      output_(openOutput(options.output)),
      picture_(options.picture),
      keyboardIsTerminal_(::isatty(options.input) != 0),
      outputIsTerminal_(::isatty(options.output) != 0),
      modes_({options.output, options.input},
             options.picture == Picture::grid ? OutputMode::asSent : OutputMode::processed),
      sink_(options.output, [this](int error) { outputFailed(error); }),
      presenter_(options.picture == Picture::grid ? static_cast<posix::ByteSink&>(sink_) : discard_,
                 options.colours) {
    const sigset_t signals = posix::terminalSignals();
    if (const int error = ::pthread_sigmask(SIG_BLOCK, &signals, nullptr); error != 0) {
        throw posix::systemError(posix::signalsNotHeld, error);
    }
    signalFd_ = ::signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signalFd_ < 0) throw posix::systemError(posix::signalsNotWatched, errno);
    crashRestore::arm(picture_ == Picture::grid ? output_ : -1, modes_.saved());
    crashRestore::installHandlers();
    // A game in the user's own settings would echo keys and stop at Ctrl+C: better none.
    if (const int error = modes_.enterGameMode(); error != 0) {
        modes_.restore();
        crashRestore::disarm();
        ::close(signalFd_);
        throw posix::systemError(texts::gameModeRefused, error);
    }
    presenter_.start(terminalSize());
    askKeyboardMode();
    try {
        thread_ = std::thread([this] { serviceLoop(); });
    } catch (...) {
        posix::writeAll(output_, handBackBytes());
        dropUnansweredReply();
        modes_.restore();
        crashRestore::disarm();
        ::close(signalFd_);
        throw;
    }
}

Terminal::OutputLock Terminal::lockOutput(std::unique_lock<std::mutex>& lock) {
    return lockWithin(lock, signalPatience) ? OutputLock::held : OutputLock::missed;
}

Terminal::~Terminal() {
    finish();
}

void Terminal::finish() {
    if (finished_) return;
    finished_ = true;
    stopping_.store(true);
    stopThread_.notify();
    if (thread_.joinable()) thread_.join();
    dropUnansweredReply();
    {
        const std::lock_guard lock(outputMutex_);
        posix::writeAll(output_, handBackBytes());
        modes_.restore();
        crashRestore::disarm();
    }
    ::close(signalFd_);
}

void Terminal::present(console::Screen& screen) {
    if (finished_) {
        screen.takeDirtyRows();
        return;
    }
    const std::lock_guard lock(outputMutex_);
    // A repaint that a signal could not do joins this write.
    if (repaintWanted_.exchange(false)) {
        pushKeyboardMode();
        presenter_.invalidate();
    }
    presenter_.present(screen);
    noteCursor();
}

// The terminal's own output processing ends each line, as it does for a pager the pipe leads to.
void Terminal::writeText(std::string_view text) {
    if (finished_) return;
    const std::lock_guard lock(outputMutex_);
    sink_.write(text);
}

std::string Terminal::handBackBytes() {
    std::string bytes = popKeyboardMode() + presenter_.leave();
    return picture_ == Picture::grid ? bytes : std::string();
}

// Kept for the end, and for a signal or a crash that ends the game now.
void Terminal::cursorMoved(const console::Screen& screen) {
    if (finished_) return;
    const std::lock_guard lock(outputMutex_);
    presenter_.followCursor(screen);
    noteCursor();
}

console::Key Terminal::poll() {
    if (!keyboardIsTerminal_) return readByte();
    repaintIfWanted();
    blinkIfDue();
    if (const auto key = keys_.pop()) return *key;
    if (inputEnded_.load()) throw console::InputEnded();
    return {};
}

console::Key Terminal::wait() {
    if (!keyboardIsTerminal_) return readByte();
    for (;;) {
        repaintIfWanted();
        const auto nextBlink = blinkIfDue();
        if (const auto key = keys_.pop()) return *key;
        if (inputEnded_.load()) throw console::InputEnded();
        pollfd p{wakeGame_.fd(), POLLIN, 0};
        // Keys and signals come through the other thread whatever this poll does: a failing
        // one is only kept from spinning.
        if (::poll(&p, 1, nextBlink ? millisecondsUntil(*nextBlink) : -1) < 0) {
            posix::pauseAfterFailedPoll();
        }
        wakeGame_.drain();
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

void Terminal::repaintIfWanted() {
    if (!repaintWanted_.exchange(false)) return;
    const std::lock_guard lock(outputMutex_);
    pushKeyboardMode();
    presenter_.invalidate();
    presenter_.flush();
    noteCursor();
}

// Blinking runs from the key waits, and only while blinking cells exist.
std::optional<Terminal::Clock::time_point> Terminal::blinkIfDue() {
    if (picture_ == Picture::text) return std::nullopt;
    const std::lock_guard lock(outputMutex_);
    if (!presenter_.hasBlinkingCells()) {
        blinking_ = false;
        if (presenter_.blinkPhase() == console::BlinkPhase::hidden) {
            presenter_.setBlinkPhase(console::BlinkPhase::shown);
            presenter_.flush();
        }
        return std::nullopt;
    }
    const auto now = Clock::now();
    if (!blinking_) {
        blinking_ = true;
        blinkEpoch_ = now;
    }
    const auto halves = (now - blinkEpoch_) / console::blinkHalfPeriod;
    presenter_.setBlinkPhase(halves % 2 == 0 ? console::BlinkPhase::shown
                                             : console::BlinkPhase::hidden);
    presenter_.flush();
    return blinkEpoch_ + (halves + 1) * console::blinkHalfPeriod;
}

void Terminal::noteCursor() {
    crashRestore::setCursor(presenter_.leaveCursor());
}

std::optional<TerminalSize> Terminal::terminalSize() const {
    for (const int fd : {output_, input_}) {
        winsize size{};
        if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
            return TerminalSize{size.ws_row, size.ws_col};
        }
    }
    return std::nullopt;
}

void Terminal::serviceLoop() {
    ::pthread_setname_np(::pthread_self(), "korv-keyboard");
    KeyDecoder decoder;
    auto lastBytes = Clock::now();
    bool reading = keyboardIsTerminal_;
    std::optional<Clock::time_point> failingSince;
    for (;;) {
        // The output is watched for its reader going away while nothing is written to it.
        std::array<pollfd, 4> fds{{{stopThread_.fd(), POLLIN, 0},
                                   {signalFd_, POLLIN, 0},
                                   {outputIsTerminal_ ? -1 : output_, 0, 0},
                                   {input_, POLLIN, 0}}};
        const int timeout =
            decoder.holding() ? millisecondsUntil(lastBytes + KeyDecoder::sequenceTimeout) : -1;
        if (::poll(fds.data(), reading ? 4 : 3, timeout) < 0) {
            // Without this loop nothing reads the keys or answers the signals: a poll that
            // keeps failing ends the game as a terminal that hung up.
            const int error = errno;
            if (stopping_.load()) return;
            const auto now = Clock::now();
            if (!failingSince) failingSince = now;
            if (!mayPass(error) || now - *failingSince > pollFailureLimit) endBySignal(SIGHUP);
            std::this_thread::sleep_for(posix::pollRetryPause);
            continue;
        }
        failingSince.reset();
        if (fds[0].revents != 0) return;
        if (fds[2].revents != 0) {
            // A drawing under way is let finish, or given up on after a while.
            std::unique_lock lock(outputMutex_, std::defer_lock);
            lockWithin(lock, signalPatience);
            endWithoutOutput((fds[2].revents & POLLNVAL) != 0 ? EBADF : EPIPE);
        }
        if ((fds[1].revents & POLLIN) != 0) {
            signalfd_siginfo info{};
            if (::read(signalFd_, &info, sizeof info) == sizeof info) {
                onSignal(static_cast<int>(info.ssi_signo));
            }
        }
        if (reading || decoder.holding()) {
            const bool ready = reading && fds[3].revents != 0;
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

void Terminal::onSignal(int signal) {
    switch (signal) {
        case SIGWINCH: {
            std::unique_lock lock(outputMutex_, std::defer_lock);
            if (!lockWithin(lock, signalPatience)) {
                repaintWanted_.store(true);
                wakeGame_.notify();
                return;
            }
            if (const auto size = terminalSize()) presenter_.setTerminalSize(*size);
            presenter_.flush();
            noteCursor();
            return;
        }
        case SIGCONT: {
            if (modes_.enterGameMode() != 0) endBySignal(SIGHUP);
            std::unique_lock lock(outputMutex_, std::defer_lock);
            repaint(lockOutput(lock));
            return;
        }
        case SIGTSTP:
            suspend();
            return;
        default:
            endBySignal(signal);
    }
}

// Writes the restore and gives the settings back. Without the lock the presenter may be in
// use, so the emergency restore is written instead.
void Terminal::handBack(OutputLock lock) {
    if (lock == OutputLock::held) {
        posix::writeAll(output_, handBackBytes(), Clock::now() + signalPatience);
        modes_.restore();
    } else {
        crashRestore::restoreNow();  // pops the keyboard mode too
        keyboardModePushed_.store(false);
    }
}

void Terminal::endBySignal(int signal) {
    // The lock is kept to the end, so the game draws nothing over the restore.
    std::unique_lock lock(outputMutex_, std::defer_lock);
    endWith(lockOutput(lock), signal);
}

void Terminal::endWith(OutputLock lock, int signal) {
    dropUnansweredReply();
    handBack(lock);
    crashRestore::disarm();
    posix::raiseWithDefaultAction(signal);
    ::_exit(128 + signal);  // only if the default action was not to end
}

void Terminal::suspend() {
    std::unique_lock lock(outputMutex_, std::defer_lock);
    const OutputLock locked = lockOutput(lock);
    handBack(locked);
    posix::raiseWithDefaultAction(SIGTSTP);
    // Continued: the SIGCONT that woke us is answered here, not a second time.
    sigset_t cont;
    sigemptyset(&cont);
    sigaddset(&cont, SIGCONT);
    const timespec now{};
    ::sigtimedwait(&cont, nullptr, &now);
    // A terminal that no longer takes the game's settings is as good as gone.
    if (modes_.enterGameMode() != 0) endWith(locked, SIGHUP);
    repaint(locked);
}

void Terminal::outputFailed(int error) {
    if (!outputIsTerminal_) endWithoutOutput(error);
}

// Whatever holds the output lock (or gave up waiting for it) ends the game here; there is no
// screen left to restore.
void Terminal::endWithoutOutput(int error) {
    modes_.restore();
    crashRestore::disarm();
    if (error == EPIPE) posix::raiseWithDefaultAction(SIGPIPE);
    ::_exit(EXIT_FAILURE);
}

void Terminal::repaint(OutputLock lock) {
    if (lock == OutputLock::missed) {
        repaintWanted_.store(true);
        wakeGame_.notify();
        return;
    }
    if (const auto size = terminalSize()) presenter_.setTerminalSize(*size);
    pushKeyboardMode();
    presenter_.invalidate();
    presenter_.flush();
    noteCursor();
}

// Asked without waiting for the answer, so the first screen is not held up; the answer comes
// with the keys. Only a terminal on both sides can answer.
void Terminal::askKeyboardMode() {
    if (!keyboardIsTerminal_ || !outputIsTerminal_ || picture_ == Picture::text) return;
    posix::writeAll(output_, keyboardMode::query);
    keyboardModeAsked_.store(true);
}

// The first answer decides: the mode's flags before the device attributes mean the terminal
// has the mode.
void Terminal::answerReplies(const std::vector<TerminalReply>& replies) {
    if (replies.empty() || !keyboardModeAsked_.exchange(false)) return;
    if (replies.front() != TerminalReply::keyboardFlags) return;
    keyboardModeOffered_.store(true);
    std::unique_lock lock(outputMutex_, std::defer_lock);
    if (lockWithin(lock, signalPatience)) {
        pushKeyboardMode();
    } else {
        repaintWanted_.store(true);  // the game's thread pushes it with the repaint
        wakeGame_.notify();
    }
}

// An answer still to come would arrive after the game, typed at the shell's prompt (or echoed,
// once the user's settings are back): it is waited for a little and dropped with whatever else
// is unread.
void Terminal::dropUnansweredReply() {
    if (!keyboardModeAsked_.exchange(false)) return;
    const auto deadline = Clock::now() + replyPatience;
    KeyDecoder decoder;
    std::vector<console::Key> dropped;
    for (bool answered = false; !answered;) {
        pollfd p{input_, POLLIN, 0};
        if (::poll(&p, 1, millisecondsUntil(deadline)) <= 0) break;
        std::array<char, 256> buffer{};
        const ssize_t n = ::read(input_, buffer.data(), buffer.size());
        if (n <= 0) break;
        decoder.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)),
                     std::chrono::microseconds{0}, dropped);
        for (const TerminalReply reply : decoder.takeReplies()) {
            if (reply == TerminalReply::deviceAttributes) answered = true;
        }
    }
    ::tcflush(input_, TCIFLUSH);
}

// Called with the output lock held.
void Terminal::pushKeyboardMode() {
    if (!keyboardModeOffered_.load() || keyboardModePushed_.load()) return;
    posix::writeAll(output_, keyboardMode::push);
    keyboardModePushed_.store(true);
    crashRestore::setKeyboardPushed(true);
}

// Called with the output lock held: the bytes that pop the mode, if it is pushed.
std::string Terminal::popKeyboardMode() {
    if (!keyboardModePushed_.exchange(false)) return {};
    crashRestore::setKeyboardPushed(false);
    return keyboardMode::pop;
}

}  // namespace terminal
