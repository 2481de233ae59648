#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace console {

// Decodes UTF-8 into characters; a malformed byte becomes U+FFFD so lengths stay defined.
std::u32string utf8Decode(std::string_view text);

// Number of characters (screen cells) in a UTF-8 text.
std::size_t utf8Length(std::string_view text);

std::string utf8Encode(char32_t ch);
void utf8Append(std::string& out, char32_t ch);

}  // namespace console
