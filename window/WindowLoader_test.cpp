// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "window/WindowLoader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "window/WindowTexts.h"

namespace window {
namespace {

constexpr std::string_view where = "DISPLAY=:9";
const std::string notOpened = std::string(texts::notOpened) + std::string(where) + ": ";

std::string refusal(const std::string& path, std::string_view version) {
    try {
        openModule(path, version, where);
    } catch (const NotOpened& error) {
        return error.what();
    }
    return "opened";
}

TEST(WindowLoader, OpensOnlyTheModuleOfTheProgramsVersion) {
    EXPECT_NE(openModule(KORVALANTIS_WINDOW_MODULE, KORVALANTIS_VERSION, where), nullptr);
    // One line: where, which module, its version and the program's.
    EXPECT_EQ(refusal(KORVALANTIS_WINDOW_MODULE, "0.9"), notOpened + KORVALANTIS_WINDOW_MODULE +
                                                             " is version " + KORVALANTIS_VERSION +
                                                             ", not the program's 0.9");
}

// A file that is no library at all, as a half-finished upgrade may leave one: the loader's
// reason, naming the file.
TEST(WindowLoader, SaysWhyAFileIsNoModule) {
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() /
        ("korvalantis-window-" + std::to_string(::getpid()) + ".so");
    std::ofstream(empty).flush();
    const std::string said = refusal(empty.string(), KORVALANTIS_VERSION);
    std::filesystem::remove(empty);
    EXPECT_TRUE(said.starts_with(notOpened)) << said;
    EXPECT_NE(said.find(empty.string()), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), std::string::npos) << said;
}

}  // namespace
}  // namespace window
