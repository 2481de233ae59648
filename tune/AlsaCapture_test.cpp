// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// End to end: tune_play plays the TitleTune on the real clock through AlsaVoice into ALSA's own
// file plugin (the "default" PCM, over a null device), and the captured samples must hold the
// tune's notes at their pitches, lengths and places.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ios>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/ToneAnalysis.h"
#include "tune/Notation.h"
#include "tune/Pitch.h"
#include "tune/TickTime.h"
#include "tune/TitleTune.h"

extern char** environ;

namespace tune {
namespace {

using testkit::Note;
using testkit::samplesOfTicks;
using testkit::soundingSpans;
using testkit::Span;
using testkit::spanHertz;

constexpr double sampleRate = testkit::captureRate;

class AlsaCapture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tune-capture-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        capture_ = dir_ / "capture.raw";
        config_ = dir_ / "asound.conf";
        output_ = dir_ / "output.txt";
        std::ofstream(config_) << "pcm.!default {\n"
                                  "    type file\n"
                                  "    slave.pcm { type null }\n"
                                  "    file \""
                               << capture_.string()
                               << "\"\n"
                                  "    format \"raw\"\n"
                                  "}\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs tune_play with the test's ALSA configuration; returns its exit status. What it
    // prints goes to output().
    int play(std::vector<std::string> args) {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            if (std::string_view(*e).starts_with("ALSA_CONFIG_PATH=")) continue;
            env.emplace_back(*e);
        }
        env.push_back("ALSA_CONFIG_PATH=" + config_.string());
        std::string program = TUNE_PLAY_PATH;
        std::vector<char*> argv;
        argv.reserve(args.size() + 2);
        argv.push_back(program.data());
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        envp.reserve(env.size() + 1);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string output = output_.string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        const int spawned =
            posix_spawn(&pid, TUNE_PLAY_PATH, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void configure(const std::string& text) { std::ofstream(config_) << text; }

    [[nodiscard]] std::string output() const { return contents(output_); }

    [[nodiscard]] std::vector<std::int16_t> captured() const {
        const std::string bytes = contents(capture_);
        std::vector<std::int16_t> samples(bytes.size() / 2);
        if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    static std::string contents(const std::filesystem::path& path) {
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        if (error) return {};
        std::string bytes(size, '\0');
        std::ifstream(path, std::ios::binary)
            .read(bytes.data(), static_cast<std::streamsize>(size));
        return bytes;
    }

    std::filesystem::path dir_;
    std::filesystem::path capture_;
    std::filesystem::path config_;
    std::filesystem::path output_;
};

TEST_F(AlsaCapture, TitleTuneIsHeardWithItsPitchesAndLengths) {
    // A long latency lets the clock's thread be late by far more than a loaded machine makes
    // it, without moving any sound; the spacing of the sounds is what is checked.
    ASSERT_EQ(play({"--latency", "150", "--title"}), 0);
    EXPECT_EQ(output(), "");
    const std::vector<std::int16_t> samples = captured();
    const std::vector<Span> spans = soundingSpans(samples);
    const std::vector<Note> notes = testkit::titleTuneNotes();
    ASSERT_EQ(spans.size(), notes.size());

    // A millisecond of slack for a writer thread that a loaded machine delays; sound and ticks
    // are tied together, so a drift would grow note by note and break the onset check.
    constexpr double slack = sampleRate / 1000.0;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const Span span = spans[i];
        const double hertz = spanHertz(samples, span);
        EXPECT_NEAR(hertz, timerHertz(notes[i].hertz), timerHertz(notes[i].hertz) * 0.005)
            << "note " << i;
        EXPECT_NEAR(static_cast<double>(span.end - span.begin), samplesOfTicks(notes[i].ticks),
                    slack)
            << "note " << i;
        EXPECT_NEAR(static_cast<double>(span.begin - spans.front().begin),
                    samplesOfTicks(notes[i].startTick), 2 * slack)
            << "note " << i;
    }
}

TEST_F(AlsaCapture, MalformedNotationIsRefusedBeforeAnythingPlays) {
    EXPECT_EQ(play({"T200 L8 A C-"}), 2);
    const std::vector<std::int16_t> samples = captured();
    EXPECT_TRUE(soundingSpans(samples).empty());
}

TEST_F(AlsaCapture, WithoutAUsableDeviceThePlayerRunsSilentAndPrintsNothing) {
    for (const char* config : {
             "pcm.!default { type hw card 99 }\n",  // no such card
             "pcm.!default { type file slave.pcm { type null } file \"/dev/full\" }\n",
             "pcm.!default { type nosuchplugin }\n",
             "this is { not an ALSA configuration\n",
         }) {
        configure(config);
        EXPECT_EQ(play({"T200 L8 O2 A B > C+ D"}), 0) << config;
        EXPECT_EQ(output(), "") << config;
    }
    // A device that never takes anything: the file plugin opening a pipe nobody reads blocks
    // inside libasound for good. The program still ends, silent.
    const std::filesystem::path pipe = dir_ / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    configure("pcm.!default { type file slave.pcm { type null } file \"" + pipe.string() +
              "\" }\n");
    EXPECT_EQ(play({"T200 L8 O2 A B > C+ D"}), 0);
    EXPECT_EQ(output(), "");
}

}  // namespace
}  // namespace tune
