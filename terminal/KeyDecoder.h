// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "console/Key.h"
#include "terminal/InputStep.h"

namespace terminal {

// Turns what a terminal sends into key texts, the legacy forms (LegacyKeys) and the progressive
// keyboard protocol's key events (ProtocolKeys) alike, and takes the terminal's replies apart.
// This part holds the bytes of an unfinished sequence and decides by the time between bytes
// what the ESC of a legacy terminal was: the Esc key, or the start of a sequence or of Alt with
// a key. A terminal in the protocol's mode sends Esc as a sequence of its own, which needs no
// timeout. Pure: the time since the previous bytes is passed in, so these are questions of
// numbers, not of a clock.
class KeyDecoder {
  public:
    // An unfinished ESC sequence that has seen no byte for this long is decided as it stands:
    // a lone Esc becomes the Esc key, so it reaches the game well within 25 ms. A UTF-8
    // character has no timeout: its bytes belong together however far apart they come.
    static constexpr std::chrono::milliseconds sequenceTimeout{20};
    // rxvt sends Alt with a cursor or function key as ESC and the key's own sequence, which
    // begins with ESC too. The two ESC bytes are that only when they come together: in one
    // read, or in reads less than this apart (one write that reached us in two pieces). Esc
    // and then a cursor key pressed by a person are never this close.
    static constexpr std::chrono::milliseconds altPrefixGap{2};

    // Bytes that arrived `sinceLast` after the previous bytes; keys are appended to `keys`.
    void feed(std::string_view bytes, std::chrono::microseconds sinceLast,
              std::vector<console::Key>& keys);
    // Nothing more has arrived `sinceLast` after the previous bytes.
    void idle(std::chrono::microseconds sinceLast, std::vector<console::Key>& keys);
    // True while an unfinished ESC sequence waits for more bytes or for the timeout.
    [[nodiscard]] bool holding() const { return pending_.starts_with('\x1b') || skipping_; }
    // The replies decoded since the last call, in order.
    std::vector<TerminalReply> takeReplies();

  private:
    void take(unsigned char byte, std::vector<console::Key>& keys);
    void skip(unsigned char byte, std::vector<console::Key>& keys);
    void decide(std::vector<console::Key>& keys);

    std::string pending_;
    std::vector<TerminalReply> replies_;
    // Inside a sequence too long to be a key: swallowing it up to its final byte.
    bool skipping_ = false;
};

}  // namespace terminal
