// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "tests/e2e/XDesktop.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Starts child programs for tests and drives their windows by running xdotool. Launched programs
// and short captured commands both go through spawn, but they end differently: capture reads its
// child's output to the end and reaps it at once, while launch records the pid for the destructor
// to stop. Call focus before type, because the key command names no window and its keys go to
// whichever one holds the keyboard.
extern char** environ;

namespace e2e {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Our environment with these settings added; they go first, since getenv takes a name's first
// entry.
std::vector<std::string> environmentWith(const std::vector<std::string>& additions) {
    std::vector<std::string> all = additions;
    for (char** e = environ; *e != nullptr; ++e) all.emplace_back(*e);
    return all;
}

// The result points into the strings themselves, so they must outlive it and stay unchanged while
// it is used. The closing null marks the end of the list for posix_spawnp.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    out.reserve(strings.size() + 1);
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Starts a program with standard input from /dev/null, standard output to `output` (or
// /dev/null) and standard error to /dev/null; -1 if it could not start.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            int output) {
    std::vector<std::string> args = argv;
    std::vector<std::string> env = environmentWith(environment);
    std::vector<char*> argp = pointers(args);
    std::vector<char*> envp = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output >= 0) {
        // The duplicate loses close-on-exec, so the child keeps its standard output although the
        // pipe's own descriptors close.
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Default signal handling, whatever the test runner set up.
    sigset_t all;
    // Ignored signals and the blocked mask survive exec. A child that inherited a blocked SIGTERM
    // would not react to the one stop sends.
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes, &all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    // Returns an error number instead of setting errno, so zero is the only success.
    const int failed =
        ::posix_spawnp(&pid, argp[0], &actions, &attributes, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return failed == 0 ? pid : -1;
}

// Asks with SIGTERM, polls for about three seconds, then forces the end with SIGKILL and reaps.
// The guard matters because kill takes 0 as the caller's process group and -1 as every process it
// may signal.
void stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    const auto deadline = Clock::now() + 3s;
    while (Clock::now() < deadline) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(10ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

}  // namespace

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::istringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (dir.empty()) continue;
        dir += '/';
        dir += program;
        if (::access(dir.c_str(), X_OK) == 0) return true;
    }
    return false;
}

std::optional<std::string> capture(const std::vector<std::string>& argv,
                                   const std::vector<std::string>& environment) {
    std::array<int, 2> ends{};
    // Close-on-exec keeps stray copies of the write end out of children; one left open would hold
    // off the end of file that the read loop waits for. The parent closes its own copy after the
    // spawn for the same reason.
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) return std::nullopt;
    const pid_t pid = spawn(argv, environment, ends[1]);
    ::close(ends[1]);
    std::string out;
    if (pid > 0) {
        std::array<char, 4096> buffer{};
        for (;;) {
            const ssize_t n = ::read(ends[0], buffer.data(), buffer.size());
            if (n > 0) {
                out.append(buffer.data(), static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                break;
            }
        }
    }
    ::close(ends[0]);
    if (pid <= 0) return std::nullopt;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal or a nonzero status discards the output. Success without output gives an
    // empty string, not nullopt.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

XDesktop::~XDesktop() {
    for (const pid_t pid : launched_) stop(pid);
}

pid_t XDesktop::launch(const std::vector<std::string>& argv,
                       const std::vector<std::string>& environment) {
    std::vector<std::string> env = environment;
    // Added after the caller's settings but ahead of the inherited environment, so it overrides an
    // inherited DISPLAY but not one the caller passes.
    env.push_back(variable());
    const pid_t pid = spawn(argv, env, -1);
    if (pid > 0) launched_.push_back(pid);
    return pid;
}

bool XDesktop::focus(pid_t program, std::chrono::milliseconds patience) {
    const auto deadline = Clock::now() + patience;
    // Checked only before each try, so a patience of zero makes none.
    while (Clock::now() < deadline) {
        const auto windows =
            capture({"xdotool", "search", "--pid", std::to_string(program)}, {variable()});
        if (windows && !windows->empty()) {
            // Takes the first match: "12\n34\n" gives "12".
            const std::string window = windows->substr(0, windows->find('\n'));
            if (capture({"xdotool", "windowfocus", "--sync", window}, {variable()})) return true;
        }
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

bool XDesktop::type(const std::vector<std::string>& keys) {
    std::vector<std::string> argv = {"xdotool", "key", "--delay", "0"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    return capture(argv, {variable()}).has_value();
}

}  // namespace e2e
