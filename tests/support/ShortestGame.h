// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>

namespace testkit {

// The shortest complete game from the title menu with sounds off: "1" starts it, "x" passes the
// chapter card, then the adventure's winning keys ("x" answers an acknowledgement), the last
// one leaving the completion screen for the farewell.
inline constexpr std::string_view shortestGameFromMenu =
    "1x"
    "312x434x2x451x331x551xx";

}  // namespace testkit
