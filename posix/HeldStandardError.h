// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>
#include <initializer_list>

namespace posix {

// While the game holds a terminal, standard error on that terminal is the game's screen too:
// what a library writes there (a sound server's complaint, a toolkit's warning) would land in
// the middle of the picture. Such lines are held in memory instead and written to standard error
// once the terminal is handed back. The game's own messages come after the hand-back, or release
// the hold first.
class HeldStandardError {
  public:
    // Holds standard error when it reaches the terminal of one of `terminals`; otherwise (a file,
    // a pipe, another terminal, no memory to hold it in) it is left as it is.
    explicit HeldStandardError(std::initializer_list<int> terminals);
    ~HeldStandardError();
    HeldStandardError(const HeldStandardError&) = delete;
    HeldStandardError& operator=(const HeldStandardError&) = delete;

    // Holds it again after a release (the game is continued after a stop), where it held it
    // before.
    void hold();

    // Standard error as it was, and what was held written to it (the first heldLimit bytes),
    // given until `deadline` when the terminal does not read. Later calls do nothing.
    void release(std::chrono::steady_clock::time_point deadline);

    // The crash restore gave it back already: only the descriptors are closed.
    void releasedElsewhere();

    [[nodiscard]] bool holding() const { return held_ >= 0; }
    // For the crash restore, which releases it in a signal handler's way: standard error as it
    // was, the same non-blocking where it can be, and what holds the lines (all -1 while not
    // holding).
    [[nodiscard]] int original() const { return original_; }
    [[nodiscard]] int originalForWriting() const {
        return originalTwin_ >= 0 ? originalTwin_ : original_;
    }
    [[nodiscard]] int held() const { return held_; }

    // How much of what was held is shown: a library that writes for hours must not flood the
    // shell's screen afterwards.
    static constexpr long heldLimit = 64 * 1024;

  private:
    void close();

    bool reachesTheTerminal_ = false;
    int original_ = -1;
    int originalTwin_ = -1;
    int held_ = -1;
};

}  // namespace posix
