// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The built game in a real kitty on a virtual X display, keys typed as from a keyboard: kitty
// has the progressive keyboard mode, so Esc comes as a sequence of its own. Skipped where kitty,
// Xvfb or xdotool is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "adventure/OfficeScene.h"
#include "shell/ChapterTexts.h"
#include "shell/StoryTexts.h"
#include "shell/Texts.h"
#include "tests/e2e/AudioSetups.h"
#include "tests/e2e/PtySession.h"
#include "tests/e2e/ScreenChecks.h"
#include "tests/e2e/WindowSession.h"
#include "tests/e2e/XDesktop.h"

namespace e2e {
namespace {

namespace texts = shell::texts;
using Clock = std::chrono::steady_clock;

// A directory of the test's own, removed at the end.
class Directory {
  public:
    Directory() {
        std::string pattern = ::testing::TempDir() + "korvalantis-kitty-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~Directory() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// kitty running a shell command, with remote control on a socket so the test reads its screen.
class Kitty {
  public:
    Kitty(XDesktop& desktop, const std::string& socket, const std::string& command)
        : desktop_(desktop), socket_(socket) {
        pid_ = desktop.launch(
            {"kitty", "--config", "NONE", "-o", "allow_remote_control=yes", "--listen-on",
             "unix:" + socket_, "-o", "remember_window_size=no", "-o", "initial_window_width=84c",
             "-o", "initial_window_height=27c", "sh", "-c", command},
            // The game in Finnish, whatever language the machine speaks.
            {"LIBGL_ALWAYS_SOFTWARE=1", "LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=C.UTF-8"});
    }

    [[nodiscard]] std::string screen() const {
        return capture({"kitty", "@", "--to", "unix:" + socket_, "get-text"}, {}).value_or("");
    }

    // Waits until the screen shows the text somewhere.
    bool waitForText(std::string_view text) const {
        const auto deadline = Clock::now() + patience;
        while (Clock::now() < deadline) {
            if (screen().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    bool focus() { return pid_ > 0 && desktop_.focus(pid_, patience); }

  private:
    XDesktop& desktop_;
    std::string socket_;
    pid_t pid_ = -1;
};

std::string waitForFile(const std::string& path) {
    const auto deadline = Clock::now() + patience;
    struct stat info {};
    while (Clock::now() < deadline && ::stat(path.c_str(), &info) != 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::string contents;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::array<char, 64> buffer{};
    for (ssize_t n = 0; fd >= 0 && (n = ::read(fd, buffer.data(), buffer.size())) > 0;) {
        contents.append(buffer.data(), static_cast<std::size_t>(n));
    }
    if (fd >= 0) ::close(fd);
    return contents;
}

// Esc at a scene reaches the title menu at once: the "2" typed right behind it opens the story,
// where a lone ESC byte and a key within the timeout would have made one Alt key. After the
// game kitty's keyboard mode is as it was: the game popped what it pushed.
TEST(Kitty, EscAtASceneReachesTheMenuAtOnceAndTheModeIsPoppedAtTheEnd) {
    for (const char* program : {"kitty", "Xvfb", "xdotool"}) {
        if (!onPath(program)) GTEST_SKIP() << program << " is not installed";
    }
    const XServer server;
    XDesktop desktop(server.display());
    const Directory directory;
    ASSERT_FALSE(directory.path().empty());
    const TempFile audioSetup(audio::nullDevice);
    // After the game the shell asks kitty for its keyboard mode and keeps the answer.
    const std::string modeFile = directory.path() + "/mode";
    const std::string command = "ALSA_CONFIG_PATH='" + audioSetup.path() + "' '" +
                                KORVALANTIS_BINARY +
                                "'; stty raw -echo; printf '\\033[?u'; head -c 5 > '" + modeFile +
                                ".part'; mv '" + modeFile + ".part' '" + modeFile + "'; sleep 600";
    Kitty kitty(desktop, directory.path() + "/kitty.socket", command);

    ASSERT_TRUE(kitty.waitForText(texts::introQuestion)) << kitty.screen();
    ASSERT_TRUE(kitty.focus());
    ASSERT_TRUE(desktop.type({"n"}));
    ASSERT_TRUE(kitty.waitForText(texts::menuPlay)) << kitty.screen();
    ASSERT_TRUE(desktop.type({"1"}));
    ASSERT_TRUE(kitty.waitForText(shell::texts::chapterTitle)) << kitty.screen();
    ASSERT_TRUE(desktop.type({"x"}));
    ASSERT_TRUE(kitty.waitForText(adventure::office::leaveOption)) << kitty.screen();

    ASSERT_TRUE(desktop.type({"Escape", "2"}));
    ASSERT_TRUE(kitty.waitForText(shell::texts::storyHeading)) << kitty.screen();

    ASSERT_TRUE(desktop.type({"x"}));
    ASSERT_TRUE(kitty.waitForText(texts::menuPlay)) << kitty.screen();
    ASSERT_TRUE(desktop.type({"5"}));
    EXPECT_EQ(waitForFile(modeFile), "\x1b[?0u");
}

}  // namespace
}  // namespace e2e
