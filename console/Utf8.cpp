#include "console/Utf8.h"

#include <cstdint>

namespace console {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Returns the character starting at text[i] and advances i past it.
char32_t decodeOne(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    int extra = 0;
    char32_t ch = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if ((lead & 0xE0U) == 0xC0U) {
        extra = 1;
        ch = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
        extra = 2;
        ch = lead & 0x0FU;
    } else if ((lead & 0xF8U) == 0xF0U) {
        extra = 3;
        ch = lead & 0x07U;
    } else {
        ++i;
        return replacement;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return replacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0U) != 0x80U) {
            ++i;
            return replacement;
        }
        ch = (ch << 6U) | (next & 0x3FU);
    }
    i += static_cast<std::size_t>(extra) + 1;
    const bool overlong =
        (extra == 1 && ch < 0x80) || (extra == 2 && ch < 0x800) || (extra == 3 && ch < 0x10000);
    if (overlong || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return replacement;
    return ch;
}

}  // namespace

std::u32string utf8Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(decodeOne(text, i));
    return out;
}

std::size_t utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) decodeOne(text, i);
    return n;
}

void utf8Append(std::string& out, char32_t ch) {
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = replacement;
    if (ch < 0x80) {
        out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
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
