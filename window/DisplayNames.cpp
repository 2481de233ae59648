// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "window/DisplayNames.h"
#include <string>

namespace window {

namespace {

// The separator goes in only before a second item, so a name on its own stays bare.
void append(std::string& list, const std::string& item) {
    if (!list.empty()) list += ", ";
    list += item;
}

}  // namespace

std::string DisplayNames::videoDrivers() const {
    std::string drivers;
    if (!x11.empty()) drivers = "x11";
    // The comma depends on x11 being in the list already.
    if (!wayland.empty() && !runtimeFolder.empty()) {
        drivers += drivers.empty() ? "wayland" : ",wayland";
    }
    return drivers;
}

// Wayland is named here even without a runtime folder, unlike in videoDrivers().
std::string DisplayNames::described() const {
    std::string names;
    if (!x11.empty()) append(names, "DISPLAY=" + x11);
    if (!wayland.empty()) append(names, "WAYLAND_DISPLAY=" + wayland);
    return names;
}

}  // namespace window
