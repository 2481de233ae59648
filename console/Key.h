// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstdint>
#include <string>

namespace console {

// A key text: nothing, one character, or character 0 followed by a PC extended key code.
class Key {
  public:
    constexpr Key() = default;

    static constexpr Key character(char32_t ch) { return Key{Kind::character, ch}; }
    static constexpr Key extended(std::uint8_t code) { return Key{Kind::extended, code}; }

    [[nodiscard]] constexpr bool empty() const { return kind_ == Kind::none; }
    [[nodiscard]] constexpr bool isCharacter() const { return kind_ == Kind::character; }
    [[nodiscard]] constexpr bool isExtended() const { return kind_ == Kind::extended; }
    // The character of a character key, or the extended code of an extended key.
    [[nodiscard]] constexpr char32_t code() const { return code_; }
    // Number of characters in the key text: 0, 1 or 2.
    [[nodiscard]] constexpr int length() const {
        return kind_ == Kind::none ? 0 : (kind_ == Kind::character ? 1 : 2);
    }

    constexpr bool operator==(const Key&) const = default;

    // Readable form for test messages: "", "y", "<27>", "<0,72>".
    [[nodiscard]] std::string describe() const;

  private:
    enum class Kind : std::uint8_t { none, character, extended };
    constexpr Key(Kind kind, char32_t code) : kind_(kind), code_(code) {}

    Kind kind_ = Kind::none;
    char32_t code_ = 0;
};

inline constexpr Key escKey = Key::character(27);
inline constexpr Key enterKey = Key::character(13);

}  // namespace console
