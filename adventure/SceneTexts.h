// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "adventure/Scene.h"

namespace adventure {

// A text that a scene prints: one line, or a passage of lines on consecutive rows.
struct SceneText {
    Scene scene;  // the scene whose table holds it
    std::span<const std::string_view> lines;
};

// Every text of every scene table (menus, responses and what they draw), in table order; a
// text reached twice is listed twice. Empty lines are not texts.
std::vector<SceneText> sceneTexts();

}  // namespace adventure
