#pragma once

#include <termios.h>

#include <initializer_list>
#include <vector>

namespace terminal {

// The game's terminal settings made from the user's: no echo, no line editing, no signal or
// flow-control keys (Ctrl+C, Ctrl+Z, Ctrl+S are keys), Enter read as 13, and output sent as it
// is, so a line feed only moves down. Everything else stays as the user had it.
termios gameModeOf(const termios& original);

// The settings of the terminals the game uses, remembered at the start and given back exactly.
class TtyModes {
  public:
    struct Saved {
        int fd;
        termios modes;
    };

    TtyModes() = default;
    // Remembers each descriptor that is a terminal; one device reached twice counts once.
    explicit TtyModes(std::initializer_list<int> fds);

    // 0, or the error of the first terminal that did not take the game's settings whole; the
    // terminals before it are in game mode then.
    [[nodiscard]] int enterGameMode() const;
    void restore() const;
    [[nodiscard]] const std::vector<Saved>& saved() const { return saved_; }

  private:
    std::vector<Saved> saved_;
};

}  // namespace terminal
