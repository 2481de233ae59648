// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "console/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

namespace {

// Turns UTF-8 into code points with a small state machine and writes code points back as UTF-8.
// The decoder keeps the bits gathered so far, how many bytes it holds and how many continuation
// bytes the lead byte asked for. Whole-text decoding feeds it byte by byte, offers a byte again
// after a cut, and must call finish() at the end so that an incomplete tail is counted too.
constexpr char32_t replacement = 0xFFFD;

}  // namespace

Utf8Decoder::Result Utf8Decoder::take(unsigned char byte) {
    const bool continuation = (byte & 0xC0U) == 0x80U;
    if (held_ == 0) {
        if (byte < 0x80U) {
            character_ = byte;
            return Result::character;
        }
        if ((byte & 0xE0U) == 0xC0U) {
            need_ = 1;
            character_ = byte & 0x1FU;
        } else if ((byte & 0xF0U) == 0xE0U) {
            need_ = 2;
            character_ = byte & 0x0FU;
        } else if ((byte & 0xF8U) == 0xF0U) {
            need_ = 3;
            character_ = byte & 0x07U;
        } else {
            return Result::invalid;  // a stray continuation byte, or no lead byte at all
        }
        held_ = 1;
        return Result::pending;
    }
    // Ending the held form here leaves held_ at 0, so the same byte offered again is judged as a
    // first byte and cannot be cut twice.
    if (!continuation) {
        brokenOff_ = finish();
        return Result::cut;
    }
    // Each continuation byte adds six low bits: E2 96 88 gives 2, then 0x96, then 0x2588.
    character_ = (character_ << 6U) | (byte & 0x3FU);
    // held_ counts the lead byte too. With need_ 2, the second byte compares 1 < 2 and stays
    // pending; the third compares 2 < 2 and completes the form.
    if (held_++ < need_) return Result::pending;
    const std::size_t extra = need_;
    held_ = 0;
    need_ = 0;
    // The shortest form only, and no surrogates: nothing malformed becomes a character.
    const bool overlong = (extra == 1 && character_ < 0x80) || (extra == 2 && character_ < 0x800) ||
                          (extra == 3 && character_ < 0x10000);
    // C0 80 would give 0 from two bytes, so it is refused as overlong. The state is already
    // cleared, so the next byte starts a new form either way.
    if (overlong || character_ > 0x10FFFF || (character_ >= 0xD800 && character_ <= 0xDFFF)) {
        return Result::invalid;
    }
    return Result::character;
}

std::size_t Utf8Decoder::finish() {
    const std::size_t held = held_;
    held_ = 0;
    need_ = 0;
    return held;
}

std::u32string utf8Decode(std::string_view text) {
    std::u32string out;
    // No byte yields more than one character, so the byte count is an upper bound.
    out.reserve(text.size());
    Utf8Decoder decoder;
    for (std::size_t i = 0; i < text.size();) {
        switch (decoder.take(static_cast<unsigned char>(text[i]))) {
            case Utf8Decoder::Result::pending:
                break;
            case Utf8Decoder::Result::character:
                out.push_back(decoder.character());
                break;
            case Utf8Decoder::Result::invalid:
                out.push_back(replacement);
                break;
            case Utf8Decoder::Result::cut:
                // One replacement for each held byte. The continue skips ++i, so the refused byte
                // is taken on the next pass.
                out.append(decoder.brokenOff(), replacement);
                continue;  // the byte starts afresh
        }
        ++i;
    }
    out.append(decoder.finish(), replacement);
    return out;
}

std::size_t utf8Length(std::string_view text) {
    return utf8Decode(text).size();
}

void utf8Append(std::string& out, char32_t ch) {
    // Replaced before the length is chosen, so a surrogate or too large value is written as the
    // three bytes of U+FFFD.
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = replacement;
    if (ch < 0x80) {
        out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
        // The lead byte carries the length mark and the top bits, as in 0xE4: C3 from 0xE4 >> 6,
        // then A4 from its low six bits.
        out.push_back(static_cast<char>(0xC0U | (ch >> 6U)));
        out.push_back(static_cast<char>(0x80U | (ch & 0x3FU)));
    } else if (ch < 0x10000) {
        out.push_back(static_cast<char>(0xE0U | (ch >> 12U)));
        out.push_back(static_cast<char>(0x80U | ((ch >> 6U) & 0x3FU)));
        out.push_back(static_cast<char>(0x80U | (ch & 0x3FU)));
    } else {
        out.push_back(static_cast<char>(0xF0U | (ch >> 18U)));
        out.push_back(static_cast<char>(0x80U | ((ch >> 12U) & 0x3FU)));
        out.push_back(static_cast<char>(0x80U | ((ch >> 6U) & 0x3FU)));
        out.push_back(static_cast<char>(0x80U | (ch & 0x3FU)));
    }
}

std::string utf8Encode(char32_t ch) {
    std::string out;
    utf8Append(out, ch);
    return out;
}

}  // namespace console
