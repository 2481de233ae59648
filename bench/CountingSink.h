// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>

#include "console/Display.h"
#include "posix/ByteSink.h"
#include "terminal/Presenter.h"

namespace bench {

// Counts what the presenter would write to the terminal: bytes, and calls (one call is one write).
struct CountingSink final : posix::ByteSink {
    long bytes = 0;
    long writes = 0;
    void write(std::string_view b) override {
        bytes += static_cast<long>(b.size());
        ++writes;
    }
};

// The console's display through the real presenter, as the terminal drives it.
struct PresenterDisplay final : console::Display {
    explicit PresenterDisplay(terminal::Presenter& p) : presenter(p) {}
    void present(console::Screen& screen) override { presenter.present(screen); }
    terminal::Presenter& presenter;
};

}  // namespace bench
