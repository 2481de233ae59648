#pragma once

#include <string_view>

namespace tune {

// The chapter opening's tune: two strings played by two calls in a row.
// (Placeholder notes until the tune is composed.)
inline constexpr std::string_view titleTuneFirst = "MN T200 L8 O1 D E F+ G A4. P64";
inline constexpr std::string_view titleTuneSecond = "P32 B > C+ D < A4 P4 L8 >";

}  // namespace tune
