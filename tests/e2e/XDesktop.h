// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Terminal emulators of the real world on a virtual X server: the programs started on it, and
// xdotool typing through the XTEST extension as a keyboard would.
namespace e2e {

// Whether the program is found on PATH.
bool onPath(const std::string& program);

// Runs a program to its end and returns what it wrote on standard output, or nothing if it
// could not run or failed.
std::optional<std::string> capture(const std::vector<std::string>& argv,
                                   const std::vector<std::string>& environment);

// Programs started on an X server (XServer in WindowSession.h gives one of the test's own), and
// keys typed into them as from a keyboard. The programs are killed with the object.
class XDesktop {
  public:
    // The server's display name, ":N".
    explicit XDesktop(std::string display) : display_(std::move(display)) {}
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    // Starts a program on the display with these settings added to the environment.
    pid_t launch(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
    // Gives the keyboard to the window of a launched program, once it has one.
    bool focus(pid_t program, std::chrono::milliseconds patience);
    // Types keys (X key names: "Escape", "n", "ctrl+c") as fast as the keyboard allows.
    bool type(const std::vector<std::string>& keys);

  private:
    [[nodiscard]] std::string variable() const { return "DISPLAY=" + display_; }

    std::string display_;
    std::vector<pid_t> launched_;
};

}  // namespace e2e
