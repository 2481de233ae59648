// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "terminal/KeyDecoder.h"

#include <chrono>
#include <string_view>
#include <utility>
#include <vector>

#include "console/KeyTable.h"
#include "terminal/LegacyKeys.h"

namespace terminal {

void KeyDecoder::feed(std::string_view bytes, std::chrono::microseconds sinceLast,
                      std::vector<console::Key>& keys) {
    idle(sinceLast, keys);
    // An ESC held from bytes that came apart from these is no Alt prefix of an ESC that
    // follows: it was the Esc key.
    if (sinceLast >= altPrefixGap && pending_ == "\x1b" && bytes.starts_with('\x1b')) {
        keys.push_back(console::escKey);
        pending_.clear();
    }
    for (const char b : bytes) take(static_cast<unsigned char>(b), keys);
}

void KeyDecoder::idle(std::chrono::microseconds sinceLast, std::vector<console::Key>& keys) {
    if (holding() && sinceLast >= sequenceTimeout) decide(keys);
}

void KeyDecoder::take(unsigned char byte, std::vector<console::Key>& keys) {
    if (skipping_) {
        skip(byte, keys);
        return;
    }
    pending_.push_back(static_cast<char>(byte));
    const InputStep step = legacyStep(pending_);
    switch (step.verdict) {
        case Verdict::incomplete:
            if (pending_.size() >= longestSequence) {
                pending_.clear();
                skipping_ = true;
            }
            return;
        case Verdict::key:
            keys.push_back(step.key);
            pending_.clear();
            return;
        case Verdict::dropped:
            pending_.clear();
            return;
        case Verdict::reply:
            replies_.push_back(step.reply);
            pending_.clear();
            return;
        case Verdict::broken: {
            if (!step.key.empty()) keys.push_back(step.key);
            const std::string again = pending_.substr(pending_.size() - step.again);
            pending_.clear();
            for (const char b : again) take(static_cast<unsigned char>(b), keys);
            return;
        }
    }
}

std::vector<TerminalReply> KeyDecoder::takeReplies() {
    return std::exchange(replies_, {});
}

void KeyDecoder::skip(unsigned char byte, std::vector<console::Key>& keys) {
    if (isParameterOrIntermediate(byte)) return;
    skipping_ = false;
    if (!isFinal(byte)) take(byte, keys);
}

// The timeout has passed: what is held is all that is coming.
void KeyDecoder::decide(std::vector<console::Key>& keys) {
    // Esc, then what follows it as on its own.
    if (pending_.starts_with("\x1b\x1b")) {
        keys.push_back(console::escKey);
        pending_.erase(0, 1);
    }
    if (pending_ == "\x1b") keys.push_back(console::escKey);
    // Alt+Shift+O; Alt+[ is no key.
    if (pending_ == "\x1bO") keys.push_back(*console::characterKey(U'O', {.alt = true}));
    pending_.clear();
    skipping_ = false;
}

}  // namespace terminal
