// End to end: tune_play plays the TitleTune on the real clock through AlsaVoice into ALSA's own
// file plugin (the "default" PCM, over a null device), and the captured samples must hold the
// tune's notes at their pitches, lengths and places.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tune/Notation.h"
#include "tune/Pitch.h"
#include "tune/TickTime.h"
#include "tune/TitleTune.h"

extern char** environ;

namespace tune {
namespace {

constexpr double sampleRate = 48000.0;

struct Span {
    std::size_t begin;
    std::size_t end;
};

// Runs of non-zero samples: each is the sounding part of one note.
std::vector<Span> soundingSpans(const std::vector<std::int16_t>& samples) {
    std::vector<Span> spans;
    for (std::size_t i = 0; i < samples.size();) {
        if (samples[i] == 0) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        while (i < samples.size() && samples[i] != 0) ++i;
        spans.push_back({begin, i});
    }
    return spans;
}

double spanHertz(const std::vector<std::int16_t>& samples, Span span) {
    std::vector<std::size_t> rising;
    for (std::size_t i = span.begin + 1; i < span.end; ++i) {
        if (samples[i - 1] < 0 && samples[i] > 0) rising.push_back(i);
    }
    if (rising.size() < 2) return 0.0;
    return static_cast<double>(rising.size() - 1) * sampleRate /
           static_cast<double>(rising.back() - rising.front());
}

double samplesOfTicks(std::uint64_t ticks) {
    return static_cast<double>(tickOffset(ticks).count()) * sampleRate / 1e9;
}

struct Note {
    int hertz;
    std::uint64_t startTick;  // from the tune's first entry
    std::uint64_t ticks;
};

// The tune's notes as the player's reader gives them.
std::vector<Note> expectedNotes() {
    const Reading first = readNotation(titleTuneFirst, {});
    const Reading second = readNotation(titleTuneSecond, first.settings);
    std::vector<Note> notes;
    std::uint64_t at = 0;
    for (const Reading* reading : {&first, &second}) {
        for (const SoundEntry& e : reading->entries) {
            if (e.hertz != 0) notes.push_back({e.hertz, at, e.ticks});
            at += e.ticks;
        }
    }
    return notes;
}

class AlsaCapture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tune-capture-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        capture_ = dir_ / "capture.raw";
        config_ = dir_ / "asound.conf";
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

    // Runs tune_play with the test's ALSA configuration; returns its exit status.
    int play(std::vector<std::string> args) {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            if (std::string_view(*e).starts_with("ALSA_CONFIG_PATH=")) continue;
            env.emplace_back(*e);
        }
        env.push_back("ALSA_CONFIG_PATH=" + config_.string());
        args.insert(args.begin(), TUNE_PLAY_PATH);
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        envp.reserve(env.size() + 1);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, TUNE_PLAY_PATH, nullptr, nullptr, argv.data(), envp.data()) != 0) {
            return -1;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    [[nodiscard]] std::vector<std::int16_t> captured() const {
        std::ifstream in(capture_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::int16_t> samples(bytes.size() / 2);
        if (samples.empty()) return samples;
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    std::filesystem::path dir_;
    std::filesystem::path capture_;
    std::filesystem::path config_;
};

TEST_F(AlsaCapture, TitleTuneIsHeardWithItsPitchesAndLengths) {
    ASSERT_EQ(play({"--title"}), 0);
    const std::vector<std::int16_t> samples = captured();
    const std::vector<Span> spans = soundingSpans(samples);
    const std::vector<Note> notes = expectedNotes();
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

}  // namespace
}  // namespace tune
