// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The real game with sounds on: its TitleTune is captured through ALSA's file plugin (the
// "default" PCM made a file over a null device) and every note must come back at its pitch and
// length, in order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "adventure/OfficeScene.h"
#include "shell/Texts.h"
#include "tests/e2e/PtySession.h"
#include "tests/support/ToneAnalysis.h"
#include "tune/Pitch.h"

namespace e2e {
namespace {

class Sound : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "game-sound-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::ofstream(dir_ / "asound.conf") << testkit::fileOverNullConfig(dir_ / "capture.raw");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    SpawnOptions options() const {
        SpawnOptions o;
        o.environment.push_back("ALSA_CONFIG_PATH=" + (dir_ / "asound.conf").string());
        return o;
    }

    std::filesystem::path dir_;
};

TEST_F(Sound, TheChapterOpeningPlaysTheTitleTune) {
    PtySession game(KORVALANTIS_BINARY, options());
    ASSERT_TRUE(game.waitForText(10, 1, shell::texts::introQuestion)) << game.screen().dump();
    game.send("n");
    ASSERT_TRUE(game.waitForText(9, 20, "4: Äänet: POIS PÄÄLTÄ")) << game.screen().dump();
    game.send("4");
    ASSERT_TRUE(game.waitForText(9, 20, "4: Äänet: PÄÄLLÄ")) << game.screen().dump();
    game.send("1");
    // With sounds on no key is needed: the office follows the tune by itself.
    ASSERT_TRUE(game.waitForText(5, 1, adventure::office::firstVisitPassage[0]))
        << game.screen().dump();
    game.send("\x1b");
    ASSERT_TRUE(game.waitForText(10, 20, "5: Lopeta")) << game.screen().dump();
    game.send("5");
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->exitCode(), 0) << ending->describe();
    // Nothing the sound library might say reaches the screen.
    EXPECT_EQ(game.output().find("ALSA"), std::string::npos);

    const std::vector<std::int16_t> samples = testkit::readSamples(dir_ / "capture.raw");
    const std::vector<testkit::Span> spans = testkit::soundingSpans(samples);
    const std::vector<testkit::Note> notes = testkit::titleTuneNotes();
    ASSERT_EQ(spans.size(), notes.size());
    // The voice places every change by the tick clock, a fixed latency ahead; a thread that a
    // loaded machine (or a sanitizer) delays past that latency can shift a change, so lengths
    // get a few milliseconds of slack. Pitches are exact to the timer divisor.
    constexpr double slack = 5 * testkit::captureRate / 1000.0;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double expectedHertz = tune::timerHertz(notes[i].hertz);
        EXPECT_NEAR(testkit::spanHertz(samples, spans[i]), expectedHertz, expectedHertz * 0.005)
            << "note " << i;
        EXPECT_NEAR(static_cast<double>(spans[i].end - spans[i].begin),
                    testkit::samplesOfTicks(notes[i].ticks), slack)
            << "note " << i;
    }
}

}  // namespace
}  // namespace e2e
