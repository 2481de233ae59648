// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include "shell/RunState.h"

namespace shell {

// Welcome banner, chapter card and TitleTune (or a key wait); returns on a black screen, ready
// for the OfficeScene's first visit.
void runChapterOpening(Services& services, SoundSetting soundSetting);

}  // namespace shell
