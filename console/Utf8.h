// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// Decodes UTF-8 one byte at a time, for bytes that arrive in pieces (the keyboard) as well as
// for whole texts. A malformed form yields no character: the caller decides whether it becomes
// U+FFFD (texts, so lengths stay defined) or nothing (keys).
class Utf8Decoder {
  public:
    enum class Result : std::uint8_t {
        pending,    // the byte was taken; the character is not complete yet
        character,  // the byte completed character()
        invalid,    // the byte was taken and ends a form that is no character
        cut,        // the byte cannot continue the held bytes: they break off (brokenOff() of
                    // them, each a stray byte), and the byte was NOT taken: take it again
    };

    Result take(unsigned char byte);
    [[nodiscard]] char32_t character() const { return character_; }
    // After `cut`: how many held bytes broke off.
    [[nodiscard]] std::size_t brokenOff() const { return brokenOff_; }
    [[nodiscard]] bool holding() const { return held_ != 0; }
    // The input ends: forgets what is held and returns how many bytes broke off.
    std::size_t finish();

  private:
    char32_t character_ = 0;
    std::size_t held_ = 0;
    std::size_t need_ = 0;
    std::size_t brokenOff_ = 0;
};

// Decodes UTF-8 into characters; a malformed byte becomes U+FFFD so lengths stay defined.
std::u32string utf8Decode(std::string_view text);

// Number of characters (screen cells) in a UTF-8 text.
std::size_t utf8Length(std::string_view text);

std::string utf8Encode(char32_t ch);
void utf8Append(std::string& out, char32_t ch);

}  // namespace console
