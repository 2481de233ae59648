// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>

#include "language/Translation.h"
#include "shell/BlockLetters.h"
#include "shell/RunState.h"

namespace shell {

// Welcome banner, chapter card and TitleTune (or a key wait); returns on a black screen, ready
// for the OfficeScene's first visit.
void runChapterOpening(Services& services, SoundSetting soundSetting);

// The chapter card's lines from row 8, column 1: the heading in block letters, and on the third
// line the title at `titleColumn`, four columns after the letters.
struct ChapterCard {
    BlockLines lines;
    std::string_view letters;  // what the block letters say
    std::string_view title;
    int titleColumn = 0;
};
ChapterCard chapterCard(const language::Translation& translate = {});

}  // namespace shell
