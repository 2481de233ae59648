// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "tests/e2e/ScreenReplay.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace e2e {

namespace {

// Small enough that no state of the game is drawn and covered again within one step: even the
// next wipe's first column takes more bytes than this to reach a scene's text.
constexpr std::size_t stepBytes = 8;

}  // namespace

ScreenReplay::ScreenReplay(std::string recording, int rows, int columns)
    : recording_(std::move(recording)), screen_(rows, columns) {}

bool ScreenReplay::reach(const std::function<bool(const VtermScreen&)>& state) {
    for (;;) {
        if (state(screen_)) return true;
        if (played_ == recording_.size()) return false;
        const std::size_t step = std::min(stepBytes, recording_.size() - played_);
        screen_.feed(std::string_view(recording_).substr(played_, step));
        played_ += step;
    }
}

}  // namespace e2e
