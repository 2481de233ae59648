// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "terminal/Terminal.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

#include "terminal/CrashRestore.h"

namespace terminal {

Terminal::Terminal(Options options, const console::Clock& clock)
    : input_({.input = options.input,
              .output = options.output,
              .picture = TerminalInput::Picture::grid}),
      presenter_(input_.sink(), options.colours, options.tooSmallNotice),
      clock_(clock),
      blink_(clock) {
    presenter_.start(input_.terminalSize());
    input_.start(*this);
}

Terminal::~Terminal() {
    finish();
}

void Terminal::present(console::Screen& screen) {
    if (input_.finished()) {
        screen.takeDirtyRows();
        return;
    }
    const std::lock_guard lock(input_.outputMutex());
    // What a signal left to this thread goes before this drawing.
    input_.catchUp();
    // Noted before the bytes go out, so that a crash as they arrive leaves the cursor after them.
    presenter_.followCursor(screen);
    noteCursor();
    const bool blinking = presenter_.hasBlinkingCells();
    presenter_.present(screen);
    if (!blinking && presenter_.hasBlinkingCells()) input_.blinkBegan();
}

// Kept for the end, and for a signal or a crash that ends the game now.
void Terminal::cursorMoved(const console::Screen& screen) {
    if (input_.finished()) return;
    const std::lock_guard lock(input_.outputMutex());
    presenter_.followCursor(screen);
    noteCursor();
}

std::string Terminal::leave() {
    return presenter_.leave();
}

void Terminal::resized(std::optional<TerminalSize> size) {
    if (size) presenter_.setTerminalSize(*size);
    presenter_.flush();
    noteCursor();
}

void Terminal::repaint(std::optional<TerminalSize> size) {
    if (size) presenter_.setTerminalSize(*size);
    presenter_.invalidate();
    presenter_.flush();
    noteCursor();
}

std::optional<std::chrono::nanoseconds> Terminal::blinkIfDue() {
    const console::BlinkSchedule::Now blink = blink_.now(presenter_.hasBlinkingCells());
    if (!blink.nextChange && presenter_.blinkPhase() == blink.phase) return std::nullopt;
    presenter_.setBlinkPhase(blink.phase);
    presenter_.flush();
    if (!blink.nextChange) return std::nullopt;
    return *blink.nextChange - clock_.now();
}

void Terminal::noteCursor() {
    crashRestore::setCursor(presenter_.leaveCursor());
}

}  // namespace terminal
