// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "adventure/SceneTexts.h"

#include <span>
#include <vector>

#include "adventure/Scenes.h"

namespace adventure {

namespace {

// Flattens the scene tables into one list of texts, in table order. For each entry the menu's own
// draws come first, then the responses its keys lead to, then the entry's passage; every text
// passes through this function.
void addLines(std::vector<SceneText>& texts, Scene scene, const Lines& lines) {
    // A lone empty line is dropped, but an empty line inside a longer passage stays, so {"a", ""}
    // keeps both.
    if (lines.size() == 0 || (lines.size() == 1 && lines.begin()->empty())) return;
    // The span copies no strings; it views the table's own lines.
    texts.push_back({scene, {lines.begin(), lines.end()}});
}

void addDraws(std::vector<SceneText>& texts, Scene scene, std::span<const DrawRow> rows) {
    for (const DrawRow& row : rows) addLines(texts, scene, row.lines);
}

void addResponse(std::vector<SceneText>& texts, Scene scene, const Response& response) {
    for (const ResponseCase& entry : response.cases) {
        addLines(texts, scene, entry.text);
        addDraws(texts, scene, entry.more);
    }
}

}  // namespace

std::vector<SceneText> sceneTexts() {
    std::vector<SceneText> texts;
    for (const SceneEntry& entry : sceneTable) {
        if (entry.menu != nullptr) {
            addDraws(texts, entry.scene, entry.menu->draws);
            for (const KeyRow& key : entry.menu->keys) {
                if (key.outcome.response != nullptr)
                    addResponse(texts, entry.scene, *key.outcome.response);
            }
        }
        if (entry.passage != nullptr) addResponse(texts, entry.scene, *entry.passage);
    }
    return texts;
}

}  // namespace adventure
