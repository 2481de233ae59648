#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/Key.h"

namespace terminal {

// What a terminal says back to the game's questions; no key.
enum class TerminalReply : std::uint8_t {
    keyboardFlags,     // "CSI ? flags u": it has the progressive keyboard protocol
    deviceAttributes,  // "CSI ? ... c": every terminal answers this, and answers in order
};

// Turns what a terminal sends into key texts: UTF-8 characters, control keys, and the escape
// sequences of xterm, VTE, tmux/screen, rxvt and the Linux console as character 0 plus the PC
// extended code; also the progressive keyboard protocol's "CSI ... u" key events, as the same
// keys, so a terminal in that mode sends Esc as a sequence of its own and it needs no timeout.
// Pure: the time since the previous bytes is passed in, so "a lone Esc or the start of an arrow
// key?" is a question of numbers, not of a clock.
//
// A sequence that maps to no key of the key table is dropped whole; none of its bytes becomes a
// character key.
class KeyDecoder {
  public:
    // An unfinished sequence that has seen no byte for this long is decided as it stands: a
    // lone Esc becomes the Esc key, so it reaches the game well within 25 ms.
    static constexpr std::chrono::milliseconds sequenceTimeout{20};

    // Bytes that arrived `sinceLast` after the previous bytes; keys are appended to `keys`.
    void feed(std::string_view bytes, std::chrono::microseconds sinceLast,
              std::vector<console::Key>& keys);
    // Nothing more has arrived `sinceLast` after the previous bytes.
    void idle(std::chrono::microseconds sinceLast, std::vector<console::Key>& keys);
    // True while an unfinished sequence waits for more bytes or for the timeout.
    [[nodiscard]] bool holding() const { return !pending_.empty() || skipping_; }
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
