// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/e2e/VtermScreen.h"

namespace e2e {

using namespace std::chrono_literals;

// Waits are for screen states, never for a fixed time; this is how long a state may take to
// appear on a slow machine under a sanitizer before the test gives up.
inline constexpr std::chrono::milliseconds patience = 60s;

// Where the child's standard output goes.
enum class StandardOutput {
    terminal,    // the pseudo-terminal, like standard error
    closed,      // no descriptor 1 at all
    brokenPipe,  // a pipe whose reader has already gone
    pipe,        // a pipe the session reads, until closeOutputReader()
};

struct SpawnOptions {
    // NAME=value pairs: the child's whole environment (sanitizer options are passed on too).
    std::vector<std::string> environment = {"TERM=xterm-256color", "COLORTERM=truecolor",
                                            "LANG=C.UTF-8"};
    int rows = 25;
    int columns = 80;
    // Standard input from this file instead of the terminal; output still goes to the terminal.
    std::optional<std::string> inputFile;
    StandardOutput output = StandardOutput::terminal;
    // Standard output to this file, made anew, whatever `output` says.
    std::optional<std::string> outputFile;
    // Ignored (SIG_IGN) when the program starts, as nohup or a script's background job leaves
    // them.
    std::vector<int> ignoredSignals;
    // Typed at the terminal before the program starts.
    std::string typedAhead;
};

// How a child ended, from waitpid's status.
struct Ending {
    int status = 0;
    [[nodiscard]] bool exited() const;
    [[nodiscard]] int exitCode() const;
    [[nodiscard]] bool killedBy(int signal) const;
    [[nodiscard]] std::string describe() const;
};

// A program running in a pseudo-terminal, its output read through an in-memory terminal.
class PtySession {
  public:
    explicit PtySession(const std::string& program, const SpawnOptions& options = {});
    ~PtySession();  // kills the child if it still runs
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Typed at the terminal.
    void send(std::string_view bytes);
    // Reads output until `done` holds for the screen; false if the child ended or time ran out
    // first.
    bool waitUntil(const std::function<bool(const VtermScreen&)>& done,
                   std::chrono::milliseconds timeout = patience);
    // `row` shows `text` from `column`.
    bool waitForText(int row, int column, std::string_view text,
                     std::chrono::milliseconds timeout = patience);
    // Reads output until the child ends, then what is left of it.
    std::optional<Ending> waitForExit(std::chrono::milliseconds timeout = patience);
    // True once the child has stopped (job control).
    bool waitForStop(std::chrono::milliseconds timeout = patience);

    // A terminal that stops reading, as a stuck one or a stopped screen client does: nothing
    // the child writes is read until it is let read again, and once the terminal's buffer is
    // full the child's writes wait.
    void stopReading(bool stopped) { readingStopped_ = stopped; }
    // Fills the terminal's buffer towards the reader, as other output would (but showing
    // nothing), so that the next write of the child's has to wait (while reading is stopped).
    void fillOutput() const;
    // Resizes the terminal; the kernel sends SIGWINCH to the foreground process group.
    void resize(int rows, int columns);
    void signal(int signal) const;

    // With StandardOutput::pipe: reads what the child has written there, true once it has
    // written anything at all.
    bool waitForPipedOutput(std::chrono::milliseconds timeout = patience);
    // With StandardOutput::pipe: reads the pipe until what the child has written there holds
    // `text`; false if the child ended or time ran out first.
    bool waitForPipedText(std::string_view text, std::chrono::milliseconds timeout = patience);
    [[nodiscard]] const std::string& pipedOutput() const { return piped_; }
    // With StandardOutput::pipe: the reader goes away, as a pager that was quit.
    void closeOutputReader();
    // Bytes typed at the terminal that the child has not read yet.
    [[nodiscard]] int unreadInput() const;

    // The pseudo-terminal's current settings, and those it had before the program started.
    [[nodiscard]] termios settings() const;
    [[nodiscard]] const termios& initialSettings() const { return initial_; }
    [[nodiscard]] pid_t pid() const { return pid_; }
    [[nodiscard]] VtermScreen& screen() { return screen_; }
    [[nodiscard]] const VtermScreen& screen() const { return screen_; }
    // Every byte the program wrote, for failure messages.
    [[nodiscard]] const std::string& output() const { return output_; }

    // Called with each chunk of output as it is read, once the screen has taken it, and the
    // moment the read returned: benchmarks time what the program draws from these.
    using OutputObserver =
        std::function<void(std::string_view bytes, std::chrono::steady_clock::time_point readAt)>;
    void observeOutput(OutputObserver observer) { observer_ = std::move(observer); }

  private:
    // Reads what is there, waiting up to `wait` for the first byte.
    void pump(std::chrono::milliseconds wait);
    bool reap();
    bool waitForPiped(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    [[nodiscard]] bool stopped() const;

    int master_ = -1;
    int slave_ = -1;  // kept open, so the settings can be read after the child has gone
    int outputReader_ = -1;
    std::string piped_;
    pid_t pid_ = -1;    // the game
    pid_t shell_ = -1;  // leads the session and waits for the game, as a shell would
    std::optional<Ending> ending_;
    termios initial_{};
    VtermScreen screen_;
    std::string output_;
    OutputObserver observer_;
    bool readingStopped_ = false;
};

// Settings compared field by field: what tcsetattr can set.
bool sameSettings(const termios& a, const termios& b);
std::string describeSettings(const termios& t);

}  // namespace e2e
