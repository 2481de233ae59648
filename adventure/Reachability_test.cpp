// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "adventure/SceneRunner.h"
#include "adventure/Scenes.h"
#include "console/Display.h"
#include "console/QueuedKeyboard.h"
#include "tests/support/AdventureTestKit.h"

// The walk over every game: every (scene, world state) that keys can reach from a new game.
namespace adventure {
namespace {

using console::Key;

using testing::Flag;
using testing::flags;

constexpr int flagValues[] = {flagClear, flagSet, comicNewsPassedOn};

// Written and never tested: the world keeps it, but no screen depends on it.
const std::set<std::string> writeOnlyFlags = {"comicNewsState"};

struct Node {
    Scene scene;
    WorldState world;
};

// Two bits a flag, four for the scene; a value other than 0, 33 and 333 has no code.
std::optional<std::uint64_t> codeOf(const Node& node) {
    std::uint64_t code = static_cast<std::uint64_t>(node.scene);
    for (const Flag& flag : flags) {
        const int value = node.world.*flag.member;
        std::uint64_t index = 0;
        while (index < std::size(flagValues) && flagValues[index] != value) ++index;
        if (index == std::size(flagValues)) return std::nullopt;
        code = code << 2U | index;
    }
    return code;
}

// The scene that one key leads to, played from the scene's start by the real runner on a
// headless console; nothing when the scene ignores the key. A response's acknowledgement is
// answered with a key no menu takes, so an ignored key leaves the runner waiting for more input,
// which has ended.
std::optional<Node> playedStep(const Node& from, Key key) {
    console::QueuedKeyboard keyboard{key, Key::character(U'x')};
    console::NullDisplay display;
    console::TextConsole console{display, keyboard};
    console::NoPacer pacer;
    Node to{from.scene, from.world};
    Stage stage{console, pacer, to.world};
    try {
        to.scene = runScene(stage, from.scene);
    } catch (const console::InputEnded&) {
        return std::nullopt;
    }
    return to;
}

void apply(WorldState& world, const Writes& writes) {
    for (const Write& write : writes)
        if (write.flag != nullptr) world.*write.flag = write.value;
}

Scene respond(const Response& response, WorldState& world) {
    for (const ResponseCase& shown : response.cases) {
        if (!shown.when(world)) continue;
        apply(world, shown.writes);
        return shown.next;
    }
    return Scene::mainMenu;
}

// The same step read off the tables alone, without drawing: fast enough to walk every game.
// The walk checks it against the played step on a sample of its states.
std::optional<Node> tableStep(const Node& from, Key key) {
    const SceneEntry* entry = findScene(from.scene);
    if (entry == nullptr) return std::nullopt;
    Node to{from.scene, from.world};
    if (entry->passage != nullptr) {
        to.scene = respond(*entry->passage, to.world);
        return to;
    }
    if (entry->menu == nullptr) return std::nullopt;
    const MenuScene& menu = *entry->menu;
    if (menu.forward.when(to.world)) {
        to.scene = menu.forward.to;
        return to;
    }
    apply(to.world, menu.onEntry);
    for (const KeyRow& row : menu.keys) {
        if (key != Key::character(row.key) || !row.when(to.world)) continue;
        apply(to.world, row.outcome.writes);
        to.scene = row.outcome.response != nullptr ? respond(*row.outcome.response, to.world)
                                                   : row.outcome.scene;
        return to;
    }
    return std::nullopt;
}

// Every key a scene can be given, Esc aside: Esc abandons the game, which proves nothing.
std::vector<Key> keysFor(Scene scene) {
    const SceneEntry* entry = findScene(scene);
    if (entry != nullptr && entry->menu == nullptr) return {Key::character(U'x')};
    std::vector<Key> keys;
    for (char32_t digit = U'0'; digit <= U'9'; ++digit) keys.push_back(Key::character(digit));
    return keys;
}

struct Walk {
    std::vector<Node> nodes;
    std::vector<std::pair<std::size_t, std::size_t>> edges;  // from, to
    std::vector<std::string> keysTo;  // the menu keys from a new game, for messages
    std::vector<std::string> badValues;
    std::vector<std::string> disagreements;  // the tables and the runner
};

// One in this many states has every step played by the runner as well.
constexpr std::size_t playedSample = 37;

Walk walkEveryGame() {
    Walk walk;
    std::unordered_map<std::uint64_t, std::size_t> seen;
    std::deque<std::size_t> pending;
    const auto visit = [&](const Node& node, std::string keys) -> std::optional<std::size_t> {
        const std::optional<std::uint64_t> code = codeOf(node);
        if (!code) {
            walk.badValues.push_back(keys + ": " + testing::flagsText(node.world));
            return std::nullopt;
        }
        const auto [at, added] = seen.try_emplace(*code, walk.nodes.size());
        if (added) {
            walk.nodes.push_back(node);
            walk.keysTo.push_back(std::move(keys));
            pending.push_back(at->second);
        }
        return at->second;
    };
    visit({Scene::officeFirstVisit, WorldState{}}, "");
    while (!pending.empty()) {
        const std::size_t from = pending.front();
        pending.pop_front();
        if (leavesAdventure(walk.nodes[from].scene)) continue;
        for (const Key key : keysFor(walk.nodes[from].scene)) {
            const std::optional<Node> to = tableStep(walk.nodes[from], key);
            const std::string keys = walk.keysTo[from] + key.describe();
            if (from % playedSample == 0) {
                const std::optional<Node> played = playedStep(walk.nodes[from], key);
                if (played.has_value() != to.has_value() ||
                    (played && (played->scene != to->scene || !(played->world == to->world))))
                    walk.disagreements.push_back(keys);
            }
            if (!to) continue;
            if (const std::optional<std::size_t> index = visit(*to, keys))
                walk.edges.emplace_back(from, *index);
        }
    }
    return walk;
}

const Walk& everyGame() {
    static const Walk walk = walkEveryGame();
    return walk;
}

TEST(EveryGame, FromEveryReachableStateTheStoryCanStillBeCompleted) {
    const Walk& walk = everyGame();
    ASSERT_TRUE(walk.badValues.empty())
        << "a flag other than 0, 33, 333 after " << walk.badValues[0];
    ASSERT_TRUE(walk.disagreements.empty())
        << "the runner and the tables part after \"" << walk.disagreements[0] << "\"";

    // Backwards from the CompletionScreen over the transitions walked.
    std::vector<std::vector<std::size_t>> cameFrom(walk.nodes.size());
    for (const auto& [from, to] : walk.edges) cameFrom[to].push_back(from);
    std::vector<bool> canFinish(walk.nodes.size(), false);
    std::deque<std::size_t> pending;
    for (std::size_t i = 0; i < walk.nodes.size(); ++i) {
        if (walk.nodes[i].scene == Scene::completion) {
            canFinish[i] = true;
            pending.push_back(i);
        }
    }
    while (!pending.empty()) {
        const std::size_t at = pending.front();
        pending.pop_front();
        for (const std::size_t from : cameFrom[at]) {
            if (canFinish[from]) continue;
            canFinish[from] = true;
            pending.push_back(from);
        }
    }

    std::size_t stuck = 0;
    for (std::size_t i = 0; i < walk.nodes.size(); ++i) {
        if (canFinish[i] || leavesAdventure(walk.nodes[i].scene)) continue;
        if (++stuck <= 5) {
            ADD_FAILURE() << "no way to the completion after \"" << walk.keysTo[i] << "\" (scene "
                          << static_cast<int>(walk.nodes[i].scene) << ", "
                          << testing::flagsText(walk.nodes[i].world) << ")";
        }
    }
    EXPECT_EQ(stuck, 0U);
    // Every scene of the story is visited by some game.
    std::set<Scene> scenes;
    for (const Node& node : walk.nodes) scenes.insert(node.scene);
    for (const SceneEntry& entry : sceneTable)
        EXPECT_TRUE(scenes.contains(entry.scene)) << "scene " << static_cast<int>(entry.scene);
    EXPECT_TRUE(scenes.contains(Scene::farewell));
}

// Every condition any table tests, and every flag any table writes.
std::vector<Condition> allConditions() {
    std::vector<Condition> conditions;
    const auto addCases = [&](const Response& response) {
        for (const ResponseCase& shown : response.cases) {
            conditions.push_back(shown.when);
            for (const DrawRow& row : shown.more) conditions.push_back(row.when);
        }
    };
    for (const SceneEntry& entry : sceneTable) {
        if (entry.passage != nullptr) addCases(*entry.passage);
        if (entry.menu == nullptr) continue;
        conditions.push_back(entry.menu->forward.when);
        for (const DrawRow& row : entry.menu->draws) conditions.push_back(row.when);
        for (const KeyRow& key : entry.menu->keys) {
            conditions.push_back(key.when);
            if (key.outcome.response != nullptr) addCases(*key.outcome.response);
        }
    }
    return conditions;
}

std::set<std::string> writtenFlags() {
    std::set<std::string> written;
    const auto add = [&](const Writes& writes) {
        for (const Write& write : writes) {
            for (const Flag& flag : flags)
                if (write.flag == flag.member) written.insert(flag.name);
        }
    };
    const auto addCases = [&](const Response& response) {
        for (const ResponseCase& shown : response.cases) add(shown.writes);
    };
    for (const SceneEntry& entry : sceneTable) {
        if (entry.passage != nullptr) addCases(*entry.passage);
        if (entry.menu == nullptr) continue;
        add(entry.menu->onEntry);
        for (const KeyRow& key : entry.menu->keys) {
            add(key.outcome.writes);
            if (key.outcome.response != nullptr) addCases(*key.outcome.response);
        }
    }
    return written;
}

// A flag is read when some condition decides differently with only that flag changed, in a
// state that some game reaches.
TEST(EveryGame, EveryFlagWrittenIsReadOrNamedWriteOnly) {
    const Walk& walk = everyGame();
    const std::vector<Condition> conditions = allConditions();
    std::set<std::string> read;
    for (const Flag& flag : flags) {
        for (const Node& node : walk.nodes) {
            for (const int value : flagValues) {
                WorldState changed = node.world;
                changed.*flag.member = value;
                for (const Condition when : conditions)
                    if (when(changed) != when(node.world)) read.insert(flag.name);
            }
            if (read.contains(flag.name)) break;
        }
    }
    std::set<std::string> writtenUnread;
    const std::set<std::string> written = writtenFlags();
    for (const Flag& flag : flags) {
        EXPECT_TRUE(written.contains(flag.name)) << flag.name << " is never written";
        if (written.contains(flag.name) && !read.contains(flag.name))
            writtenUnread.insert(flag.name);
    }
    EXPECT_EQ(writtenUnread, writeOnlyFlags);
}

}  // namespace
}  // namespace adventure
