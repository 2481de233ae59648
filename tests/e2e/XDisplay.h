#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Terminal emulators of the real world on a virtual X server: Xvfb for the display, xdotool
// typing through the XTEST extension as a keyboard would, and the programs started on it.
namespace e2e {

// Whether the program is found on PATH.
bool onPath(const std::string& program);

// Runs a program to its end and returns what it wrote on standard output, or nothing if it
// could not run or failed.
std::optional<std::string> capture(const std::vector<std::string>& argv,
                                   const std::vector<std::string>& environment);

// A private X server, gone with the object.
class XDisplay {
  public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // False if the server did not come up.
    [[nodiscard]] bool ready() const { return ready_; }
    // DISPLAY=:N, for the environment of programs shown on it.
    [[nodiscard]] std::string variable() const { return "DISPLAY=:" + std::to_string(number_); }

    // Starts a program on the display with these settings added to the environment; it is
    // killed with the display.
    pid_t launch(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
    // Gives the keyboard to the window of a launched program, once it has one.
    bool focus(pid_t program, std::chrono::milliseconds patience);
    // Types keys (X key names: "Escape", "n", "ctrl+c") as fast as the keyboard allows.
    bool type(const std::vector<std::string>& keys);

  private:
    int number_ = -1;
    pid_t server_ = -1;
    bool ready_ = false;
    std::vector<pid_t> launched_;
};

}  // namespace e2e
