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

// The transcript on a console: at every wait, and at the end, what is new goes to `out` in one
// call, so that whoever reads it gets each passage whole.
class TranscriptWatcher final : public console::ConsoleWatcher {
  public:
    // The story's new lines and the cue, each line with its line feed; either may be empty, not
    // both. The cue is apart for a page whose button says it (the story's log then leaves it).
    using Out = std::function<void(std::string_view story, std::string_view cue)>;

    explicit TranscriptWatcher(Out out, language::Translation translate = {})
        : transcript_(translate), out_(std::move(out)) {}

    void changed(const console::Screen& screen) override { transcript_.changed(screen); }
    void waiting(const console::Screen& screen, console::Wait wait) override {
        say(transcript_.takePassage(screen, wait));
    }
    void pictureOf(int firstRow, int lastRow, std::string_view words) override {
        transcript_.pictureOf(firstRow, lastRow, words);
    }
    // The game has ended: what its last screen added (the farewell) has no wait after it.
    void end(const console::Screen& screen) {
        say(transcript_.takePassage(screen, console::Wait::pause));
    }
    // The listener is back after a stop: where they are, again.
    void sayAgain() { say(transcript_.again()); }

  private:
    void say(const Passage& passage) {
        if (passage.empty()) return;
        std::string story;
        for (const std::string& line : passage.story) story += line + '\n';
        const std::string cue =
            passage.cue.empty() ? std::string() : std::string(passage.cue) + '\n';
        out_(story, cue);
    }

    Transcript transcript_;
    Out out_;
};

}  // namespace transcript
