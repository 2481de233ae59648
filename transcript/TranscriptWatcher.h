// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "console/ConsoleWatcher.h"
#include "transcript/Transcript.h"

namespace transcript {

// The transcript on a console: at every wait, and at the end, the new lines go to `out` in one
// call, each with its line feed, so that whoever reads them gets each passage whole.
class TranscriptWatcher final : public console::ConsoleWatcher {
  public:
    using Out = std::function<void(std::string_view text)>;

    explicit TranscriptWatcher(Out out) : out_(std::move(out)) {}

    void changed(const console::Screen& screen) override { transcript_.changed(screen); }
    void waiting(const console::Screen& screen) override { sayNewLines(screen); }
    // The game has ended: what its last screen added (the farewell) has no wait after it.
    void end(const console::Screen& screen) { sayNewLines(screen); }

  private:
    void sayNewLines(const console::Screen& screen) {
        std::string text;
        for (const std::string& line : transcript_.takeNewLines(screen)) text += line + '\n';
        if (!text.empty()) out_(text);
    }

    Transcript transcript_;
    Out out_;
};

}  // namespace transcript
