// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

namespace terminal {

// Whether a character takes exactly one cell on any terminal, so that the grid's model decides
// every position: a graphic character of one column by the Unicode tables, not a mark that
// joins the one before, not a control or format character, not private or unassigned, and not
// in a block where terminals' own tables still disagree with Unicode's.
bool oneCellWide(char32_t ch);

}  // namespace terminal
