// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>

#include "terminal/InputStep.h"

namespace terminal {

// The progressive keyboard protocol's key event "CSI code[:alternates] [; modifiers[:event]
// [; text]] u", from the body between "CSI" and "u": the key table's key for the key and the
// modifiers it names.
InputStep protocolStep(std::string_view body);

// "CSI ? flags u" answers the protocol's query and "CSI ? ... c" the device attributes asked
// after it; `body` starts at the '?'.
InputStep replyStep(std::string_view body, char final);

}  // namespace terminal
