// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Esc at a scene to the title menu drawn, in real terminal emulators on a virtual X display:
// kitty, which has the progressive keyboard mode (Esc comes as a sequence of its own), and
// xterm, which has not (a lone ESC is decided by the 20 ms timeout). xdotool types the keys.
//   esc_latency [rounds]
// Inside each terminal runs this program again as a relay: it runs the game in a pty of its own,
// passes bytes both ways unchanged (so the game talks to the real terminal) and times, from the
// read that brings the Esc key's bytes to the read of the game's output that completes the menu.
//   esc_latency --relay <requests fifo> <results file> <rounds>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ios>
#include <optional>
#include <ostream>
#include <ratio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "adventure/OfficeScene.h"
#include "bench/NullAlsa.h"
#include "bench/Summary.h"
#include "shell/ChapterTexts.h"
#include "shell/Texts.h"
#include "tests/e2e/PtySession.h"
#include "tests/e2e/WindowSession.h"
#include "tests/e2e/XDesktop.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using State = std::function<bool(const e2e::VtermScreen&)>;

bool menuShown(const e2e::VtermScreen& s) {
    return s.rowText(6).find(shell::texts::menuPlay) != std::string::npos &&
           s.rowText(10).find(shell::texts::menuQuit) != std::string::npos;
}
bool cardShown(const e2e::VtermScreen& s) {
    return s.rowText(10).find(shell::texts::chapterTitle) != std::string::npos;
}
bool officeShown(const e2e::VtermScreen& s) {
    return s.rowText(10).find(adventure::office::leaveOption) != std::string::npos;
}
bool introShown(const e2e::VtermScreen& s) {
    return s.rowText(10).find(shell::texts::introQuestion) != std::string::npos;
}

// The relay's side: the real terminal on standard input and output, the game in a pty.
class Relay {
  public:
    Relay(const std::string& requests, e2e::PtySession& game)
        : requests_(requests, std::ios::app), game_(game) {
        game_.observeOutput([this](std::string_view bytes, Clock::time_point readAt) {
            [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
            lastRead_ = readAt;
        });
    }

    // Asks the controller to type a key.
    void type(const std::string& key) { requests_ << "type " << key << std::endl; }
    void finish() { requests_ << "done" << std::endl; }

    // Passes the terminal's bytes on until the game's screen is in the state; the time of the
    // read that showed it.
    std::optional<Clock::time_point> waitFor(const State& state) {
        const auto deadline = Clock::now() + 60s;
        while (Clock::now() < deadline) {
            forwardKeys();
            if (game_.waitUntil(state, 1ms)) return lastRead_;
        }
        return std::nullopt;
    }

    // When the last bytes that began with ESC came from the terminal.
    [[nodiscard]] std::optional<Clock::time_point> escReadAt() const { return escReadAt_; }
    void forgetEsc() { escReadAt_.reset(); }

  private:
    void forwardKeys() {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) return;
        std::array<char, 256> buffer{};
        const ssize_t n = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        if (n <= 0) return;
        const auto now = Clock::now();
        const std::string_view bytes(buffer.data(), static_cast<std::size_t>(n));
        // The Esc key: a lone ESC (legacy) or the protocol's "CSI 27 u"; not a terminal's reply.
        if (bytes == "\x1b" || bytes.starts_with("\x1b[27")) escReadAt_ = now;
        game_.send(bytes);
    }

    std::ofstream requests_;
    e2e::PtySession& game_;
    Clock::time_point lastRead_{};
    std::optional<Clock::time_point> escReadAt_;
};

int relay(const std::string& requests, const std::string& results, int rounds) {
    termios saved{};
    ::tcgetattr(STDIN_FILENO, &saved);
    termios raw = saved;
    ::cfmakeraw(&raw);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);

    const bench::NullAlsaConfig alsa;
    e2e::SpawnOptions options;
    const char* term = std::getenv("TERM");
    options.environment = {std::string("TERM=") + (term != nullptr ? term : "xterm"),
                           "LANG=C.UTF-8", alsa.environmentEntry()};
    e2e::PtySession game(KORVALANTIS_BINARY, options);
    Relay relay(requests, game);
    std::ofstream out(results);
    bool ok = relay.waitFor(introShown).has_value();
    relay.type("n");
    ok = ok && relay.waitFor(menuShown);
    for (int round = 0; ok && round < rounds; ++round) {
        relay.type("1");
        ok = relay.waitFor(cardShown).has_value();
        relay.type("x");
        ok = ok && relay.waitFor(officeShown);
        relay.forgetEsc();
        relay.type("Escape");
        const auto menuAt = ok ? relay.waitFor(menuShown) : std::nullopt;
        ok = menuAt && relay.escReadAt();
        if (ok) {
            out << std::chrono::duration<double, std::milli>(*menuAt - *relay.escReadAt()).count()
                << "\n";
        }
    }
    out.close();
    relay.type("5");
    game.waitForExit(5s);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    relay.finish();
    return ok ? 0 : 1;
}

// The controller's side: one terminal on the display, typing what the relay asks for.
std::optional<std::vector<double>> measure(e2e::XDesktop& desktop, const std::string& terminal,
                                           const std::string& self, int rounds) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("esc_latency_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string requests = (dir / "requests").string();
    const std::string results = (dir / "results").string();
    ::mkfifo(requests.c_str(), 0600);
    const std::vector<std::string> relayCommand = {self, "--relay", requests, results,
                                                   std::to_string(rounds)};
    std::vector<std::string> argv;
    if (terminal == "kitty") {
        argv = {"kitty",
                "--config",
                "NONE",
                "-o",
                "remember_window_size=no",
                "-o",
                "initial_window_width=84c",
                "-o",
                "initial_window_height=27c"};
    } else {
        argv = {"xterm", "-geometry", "84x27", "-e"};
    }
    argv.insert(argv.end(), relayCommand.begin(), relayCommand.end());
    const pid_t pid = desktop.launch(argv, {"LIBGL_ALWAYS_SOFTWARE=1"});
    // Read without blocking, so a terminal that never runs the relay ends the wait.
    const int in = ::open(requests.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const auto deadline = Clock::now() + 60s * std::max(rounds, 1);
    bool focused = false;
    std::string pending;
    for (bool done = false; !done && in >= 0 && Clock::now() < deadline;) {
        pollfd p{in, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        std::array<char, 256> buffer{};
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n <= 0) {
            ::usleep(10000);  // no writer yet, or between its lines
            continue;
        }
        pending.append(buffer.data(), static_cast<std::size_t>(n));
        for (std::size_t end = pending.find('\n'); end != std::string::npos;
             end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line == "done") done = true;
            if (line.rfind("type ", 0) != 0) continue;
            if (!focused) focused = desktop.focus(pid, 30s);
            desktop.type({line.substr(5)});
        }
    }
    if (in >= 0) ::close(in);
    std::vector<double> figures;
    std::ifstream resultsIn(results);
    for (double ms = 0; resultsIn >> ms;) figures.push_back(ms);
    std::filesystem::remove_all(dir);
    if (static_cast<int>(figures.size()) != rounds) return std::nullopt;
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string_view(argv[1]) == "--relay") {
        return relay(argv[2], argv[3], std::atoi(argv[4]));
    }
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    for (const char* program : {"Xvfb", "xdotool"}) {
        if (!e2e::onPath(program)) {
            std::printf("esc_latency: %s is not installed, nothing measured\n", program);
            return 0;
        }
    }
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::printf("Esc at the office scene -> title menu drawn (ms, %d rounds each)\n", rounds);
    std::printf("%-8s %8s %8s %8s %8s\n", "terminal", "min", "p50", "mean", "max");
    for (const char* terminal : {"kitty", "xterm"}) {
        if (!e2e::onPath(terminal)) {
            std::printf("%-8s not installed\n", terminal);
            continue;
        }
        std::optional<std::vector<double>> figures;
        try {
            const e2e::XServer server;
            e2e::XDesktop desktop(server.display());
            figures = measure(desktop, terminal, self, rounds);
        } catch (const std::runtime_error&) {
            // the server did not come up: said below
        }
        if (!figures) {
            std::printf("%-8s failed to run\n", terminal);
            continue;
        }
        const bench::Summary s = bench::summarise(*figures);
        std::printf("%-8s %8.2f %8.2f %8.2f %8.2f\n", terminal, s.min, s.p50, s.mean, s.max);
    }
    return 0;
}
