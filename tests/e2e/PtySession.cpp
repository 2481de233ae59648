// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "tests/e2e/PtySession.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <ios>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/Utf8.h"

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Sanitizer settings of the test run reach the game too.
constexpr const char* passedOn[] = {"ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS",
                                    "LSAN_OPTIONS"};

// Runs only in the forked processes, where _exit skips the exit handlers and stdio buffers copied
// from the test. Before standard error is redirected the message goes to the test's own; a failed
// execve reports on the terminal and so lands in output().
[[noreturn]] void failInChild(const char* what) {
    const std::string message = std::string("spawn: ") + what + ": " + std::strerror(errno) + "\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, message.data(), message.size());
    ::_exit(127);
}

}  // namespace

bool Ending::exited() const {
    return WIFEXITED(status);
}
// A process ended by a signal gives -1, which no real exit status (0 to 255) can equal.
int Ending::exitCode() const {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
// The status belongs to the shell process, which ends itself with the signal that ended the game,
// so this answers for the game.
bool Ending::killedBy(int signal) const {
    return WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

std::string Ending::describe() const {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("killed by ") + ::strsignal(WTERMSIG(status));
    return "wait status " + std::to_string(status);
}

// Forks twice: shell_ is the test's direct child and the one to wait for, pid_ is the game beneath
// it and the one to signal. The constructor returns once the game's pid is known; execve may still
// fail after that, which shows as exit status 127.
PtySession::PtySession(const std::string& program, const SpawnOptions& options)
    : screen_(options.rows, options.columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_col = static_cast<unsigned short>(options.columns);
    // The test keeps slave_ open for the whole session: settings can then be read after the game
    // has ended, and its last output stays readable from the master.
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error("openpty failed");
    }
    ::tcgetattr(slave_, &initial_);
    // Written before the fork, so the bytes already wait in the terminal when the game starts. A
    // short write counts as a failure.
    if (!options.typedAhead.empty() &&
        ::write(master_, options.typedAhead.data(), options.typedAhead.size()) !=
            static_cast<ssize_t>(options.typedAhead.size())) {
        throw std::runtime_error("typing ahead failed");
    }
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

    // This list replaces the test's own environment for the game; apart from the sanitizer
    // settings nothing is inherited.
    std::vector<std::string> environment = options.environment;
    for (const char* name : passedOn) {
        if (const char* value = std::getenv(name))
            environment.push_back(std::string(name) + "=" + value);
    }
    // Everything the child needs is made before fork: after it only async-signal-safe calls.
    std::vector<char*> envp;
    // The pointers refer into the strings of environment, which must not change or move from here
    // until execve. The extra place is for the closing null.
    envp.reserve(environment.size() + 1);
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string programCopy = program;
    std::array<char*, 2> argv{programCopy.data(), nullptr};
    const std::optional<std::string> inputFile = options.inputFile;
    const std::optional<std::string> outputFile = options.outputFile;
    const StandardOutput output = options.output;
    const std::vector<int> ignoredSignals = options.ignoredSignals;
    int outputWriter = -1;
    if (output == StandardOutput::pipe || output == StandardOutput::brokenPipe) {
        std::array<int, 2> ends{};
        // Close-on-exec keeps both ends out of the game, except for the copy dup2 makes as its
        // standard output, which does not carry the flag.
        if (::pipe2(ends.data(), O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        outputReader_ = ends[0];
        outputWriter = ends[1];
        // With the only reader closed before the game exists, its very first write there raises
        // SIGPIPE.
        if (output == StandardOutput::brokenPipe) {
            ::close(outputReader_);
            outputReader_ = -1;
        }
    }

    // The child plays the part of a shell: it leads the terminal's session and runs the game
    // as a job of its own in the foreground, so job control works as it does for a player
    // (a lone session leader's group is orphaned, and the kernel ignores SIGTSTP there).
    std::array<int, 2> report{};
    // Carries the game's pid from the shell to the test. If the shell fails before writing it, the
    // pipe closes and the read below gets end of file instead of hanging.
    if (::pipe2(report.data(), O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    shell_ = ::fork();
    if (shell_ < 0) throw std::runtime_error("fork failed");
    if (shell_ == 0) {
        ::close(report[0]);
        // Only the test may read the game's pipe, so that its going away is the reader's end.
        if (outputReader_ >= 0) ::close(outputReader_);
        // A clean start: default signal actions and mask, and no core files from SIGQUIT.
        for (int s = 1; s < NSIG; ++s) ::signal(s, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setsid();
        // Only a session leader without a controlling terminal may take one, hence setsid first.
        if (::ioctl(slave_, TIOCSCTTY, 0) != 0) failInChild("TIOCSCTTY");
        const pid_t game = ::fork();
        if (game < 0) failInChild("fork");
        // Both the game and the shell call setpgid, so the group exists whichever runs first.
        // SIGTTOU is ignored around tcsetpgrp because a background process that calls it would
        // otherwise be stopped; the default comes back before execve, which would keep an ignored
        // signal ignored.
        if (game == 0) {
            ::setpgid(0, 0);
            ::signal(SIGTTOU, SIG_IGN);
            ::tcsetpgrp(slave_, ::getpid());
            ::signal(SIGTTOU, SIG_DFL);
            int input = slave_;
            if (inputFile) {
                input = ::open(inputFile->c_str(), O_RDONLY);
                if (input < 0) failInChild("open input");
            }
            ::dup2(input, STDIN_FILENO);
            // An output file takes precedence over a pipe, and a pipe over the terminal.
            int outputFd = outputWriter >= 0 ? outputWriter : slave_;
            if (outputFile) {
                outputFd = ::open(outputFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (outputFd < 0) failInChild("open output");
            }
            ::dup2(outputFd, STDOUT_FILENO);
            ::dup2(slave_, STDERR_FILENO);
            if (output == StandardOutput::closed) ::close(STDOUT_FILENO);
            // Comes after the reset of all signals to their defaults, which would undo it; ignored
            // signals stay ignored across execve.
            for (const int s : ignoredSignals) ::signal(s, SIG_IGN);
            ::execve(argv[0], argv.data(), envp.data());
            failInChild("execve");
        }
        ::setpgid(game, game);
        [[maybe_unused]] const ssize_t n = ::write(report[1], &game, sizeof game);
        ::close(report[1]);
        // The game's ending becomes the shell's, for the test to read.
        for (;;) {
            int status = 0;
            // WUNTRACED also reports a stop, which matches neither case below, so the shell just
            // waits again and the test can continue the game.
            if (::waitpid(game, &status, WUNTRACED) != game) continue;
            if (WIFEXITED(status)) ::_exit(WEXITSTATUS(status));
            // The defaults restored above let the same signal end the shell too. Should it
            // survive, it exits as shells report it: 143 for SIGTERM, 128 + 15.
            if (WIFSIGNALED(status)) {
                ::kill(::getpid(), WTERMSIG(status));
                ::_exit(128 + WTERMSIG(status));
            }
        }
    }
    ::close(report[1]);
    // A writing end left open in the test would keep the pipe from ever reaching end of file.
    if (outputWriter >= 0) ::close(outputWriter);
    if (::read(report[0], &pid_, sizeof pid_) != sizeof pid_) {
        ::close(report[0]);
        throw std::runtime_error("the game did not start");
    }
    ::close(report[0]);
}

PtySession::~PtySession() {
    // Once the ending is known the pid may belong to another process, so nothing is signalled.
    // Otherwise killing the game makes the shell end as well, and waiting for the shell leaves no
    // zombie.
    if (!ending_) {
        ::kill(pid_, SIGKILL);
        ::kill(pid_, SIGCONT);
        int status = 0;
        ::waitpid(shell_, &status, 0);
    }
    ::close(master_);
    ::close(slave_);
    closeOutputReader();
}

// The master does not block, so a long text goes in pieces as the game reads. There is no time
// limit: a game that never reads keeps this waiting once the terminal's input is full.
void PtySession::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            throw std::runtime_error("write to the terminal failed");
        } else {
            pump(10ms);  // the child may be waiting for us to read before it reads
        }
    }
}

void PtySession::fillOutput() const {
    // Opening the terminal anew gives a separate file description; setting O_NONBLOCK on slave_
    // itself would make the game's own standard streams non-blocking, since they share it.
    const int fd = ::open(("/proc/self/fd/" + std::to_string(slave_)).c_str(),
                          O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open the terminal again");
    // Ever smaller writes, until not one byte more fits; of NUL, which a terminal shows as
    // nothing, so that the screen stays what the child drew.
    const std::string nothing(4096, '\0');
    for (const std::size_t size : {4096UL, 256UL, 16UL, 1UL}) {
        while (::write(fd, nothing.data(), size) > 0) {
        }
    }
    ::close(fd);
}

// Waits at most this long for the first bytes, then takes all there are until the non-blocking
// read finds none. The waiting methods and send call it again and again, so that the game never
// blocks on a full terminal.
void PtySession::pump(std::chrono::milliseconds wait) {
    if (readingStopped_) {
        std::this_thread::sleep_for(wait);
        return;
    }
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return;
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t n = ::read(master_, buffer.data(), buffer.size());
        if (n <= 0) return;
        // Taken before the screen is fed, so the time does not include the emulator's work. The
        // observer runs after output_ and screen_ have the bytes.
        const auto readAt = Clock::now();
        const std::string_view bytes(buffer.data(), static_cast<std::size_t>(n));
        output_ += bytes;
        screen_.feed(bytes);
        if (observer_) observer_(bytes, readAt);
    }
}

// Waits for the shell, as the game is no direct child of the test. The status can be collected
// only once, so it is kept in ending_ and later calls answer from there.
bool PtySession::reap() {
    if (ending_) return true;
    int status = 0;
    if (::waitpid(shell_, &status, WNOHANG) != shell_) return false;
    ending_ = Ending{status};
    return true;
}

// The condition is tried at least once, even with no time left. With one that is never true this
// serves as a pause that keeps reading.
bool PtySession::waitUntil(const std::function<bool(const VtermScreen&)>& done,
                           std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        pump(10ms);
        if (done(screen_)) return true;
        // The game may have written between the last read and its end, so what is left is read
        // before the final answer.
        if (reap()) {
            pump(0ms);
            return done(screen_);
        }
        if (Clock::now() > deadline) return false;
    }
}

bool PtySession::waitForText(int row, int column, std::string_view text,
                             std::chrono::milliseconds timeout) {
    // Cells are counted, not bytes: "ä" is two bytes in UTF-8 but fills one cell.
    const auto length = static_cast<int>(console::utf8Length(text));
    return waitUntil([&](const VtermScreen& s) { return s.cellsText(row, column, length) == text; },
                     timeout);
}

// Gives nullopt on timeout and leaves the game running; the destructor then kills it.
std::optional<Ending> PtySession::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!reap()) {
        pump(10ms);
        if (Clock::now() > deadline) return std::nullopt;
    }
    pump(0ms);
    return ending_;
}

bool PtySession::waitForStop(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        pump(10ms);
        if (stopped()) {
            // Collects what the game wrote just before it stopped, such as the handing back of the
            // terminal.
            pump(0ms);
            return true;
        }
        if (reap() || Clock::now() > deadline) return false;
    }
}

// The state letter of /proc/<pid>/stat comes after the command name in parentheses.
bool PtySession::stopped() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The last parenthesis is sought because the name may itself contain one. In "1234 (game) T"
    // it is at 10 and the state at 12. A process that is gone gives an empty line and so false.
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'T';
}

void PtySession::resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    // The emulator changes size first: the ioctl sends SIGWINCH to the foreground game, whose
    // redrawing must meet a screen of the new size.
    screen_.resize(rows, columns);
    ::ioctl(master_, TIOCSWINSZ, &size);
}

void PtySession::signal(int signal) const {
    ::kill(pid_, signal);
}

bool PtySession::waitForPipedOutput(std::chrono::milliseconds timeout) {
    return waitForPiped([this] { return !piped_.empty(); }, timeout);
}

bool PtySession::waitForPipedText(std::string_view text, std::chrono::milliseconds timeout) {
    return waitForPiped([&] { return piped_.find(text) != std::string::npos; }, timeout);
}

bool PtySession::waitForPiped(const std::function<bool()>& done,
                              std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    // Without a pipe, or after closeOutputReader, the answer is false at once, even if piped_
    // already holds what is sought.
    while (outputReader_ >= 0) {
        pump(0ms);  // the terminal side must not fill up meanwhile
        pollfd p{outputReader_, POLLIN, 0};
        if (::poll(&p, 1, 10) > 0) {
            std::array<char, 4096> buffer{};
            const ssize_t n = ::read(outputReader_, buffer.data(), buffer.size());
            if (n > 0) piped_.append(buffer.data(), static_cast<std::size_t>(n));
        }
        if (done()) return true;
        if (reap() || Clock::now() > deadline) {
            // What the child wrote before it ended is still in the pipe.
            while (::poll(&p, 1, 0) > 0) {
                std::array<char, 4096> buffer{};
                const ssize_t n = ::read(outputReader_, buffer.data(), buffer.size());
                // At end of file poll keeps reporting the pipe as ready, so only the empty read
                // ends this loop.
                if (n <= 0) break;
                piped_.append(buffer.data(), static_cast<std::size_t>(n));
            }
            return done();
        }
    }
    return false;
}

// May be called repeatedly; the -1 keeps the destructor from closing a descriptor number reused
// since. The test holds the only reading end, so the game's next write raises SIGPIPE.
void PtySession::closeOutputReader() {
    if (outputReader_ < 0) return;
    ::close(outputReader_);
    outputReader_ = -1;
}

// Asked of the slave side, where the game's input queues up; a failed call leaves 0.
int PtySession::unreadInput() const {
    int count = 0;
    ::ioctl(slave_, FIONREAD, &count);
    return count;
}

termios PtySession::settings() const {
    termios t{};
    ::tcgetattr(slave_, &t);
    return t;
}

// Compares field by field, as the bytes of the whole structure could differ in padding; the speeds
// go through their accessors.
bool sameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), b.c_cc) &&
           ::cfgetispeed(&a) == ::cfgetispeed(&b) && ::cfgetospeed(&a) == ::cfgetospeed(&b);
}

std::string describeSettings(const termios& t) {
    std::ostringstream out;
    out << std::hex << "iflag " << t.c_iflag << " oflag " << t.c_oflag << " cflag " << t.c_cflag
        << " lflag " << t.c_lflag << " cc";
    // The cast prints a number instead of a raw character, and std::hex still applies: 127 appears
    // as 7f.
    for (const cc_t c : t.c_cc) out << ' ' << static_cast<int>(c);
    return out.str();
}

}  // namespace e2e
