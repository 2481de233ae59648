// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string>

namespace window {

// The graphical displays the environment names (DISPLAY, WAYLAND_DISPLAY; empty for none), and
// the session's runtime folder (XDG_RUNTIME_DIR), where a Wayland display's socket lies.
struct DisplayNames {
    std::string x11;
    std::string wayland;
    std::string runtimeFolder;

    [[nodiscard]] bool any() const { return !x11.empty() || !wayland.empty(); }
    // SDL's video drivers for them, X first: "x11", "wayland", "x11,wayland" or "". Wayland only
    // with a runtime folder: without one libwayland cannot reach its display, and says so on
    // standard error in a line of its own.
    [[nodiscard]] std::string videoDrivers() const;
    // As a line on standard error names them: "DISPLAY=:1", "WAYLAND_DISPLAY=wayland-0" or both.
    [[nodiscard]] std::string described() const;
};

}  // namespace window
