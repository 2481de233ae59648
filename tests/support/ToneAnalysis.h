// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ios>
#include <string>
#include <system_error>
#include <vector>

#include "tune/Notation.h"
#include "tune/TickTime.h"
#include "tune/TitleTune.h"

// Reading back what the square-wave voice wrote into ALSA's file plugin: runs of sound, their
// frequency and length, against the notes the player's own reader gives for the TitleTune.
namespace testkit {

inline constexpr double captureRate = 48000.0;

struct Span {
    std::size_t begin;
    std::size_t end;
};

// The configuration that makes "default" a file over a null device, as raw S16 samples.
inline std::string fileOverNullConfig(const std::filesystem::path& capture) {
    return "pcm.!default {\n    type file\n    slave.pcm { type null }\n    file \"" +
           capture.string() + "\"\n    format \"raw\"\n}\n";
}

inline std::vector<std::int16_t> readSamples(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return {};
    std::string bytes(size, '\0');
    std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
    std::vector<std::int16_t> samples(bytes.size() / 2);
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// Runs of non-zero samples: each is the sounding part of one note.
inline std::vector<Span> soundingSpans(const std::vector<std::int16_t>& samples) {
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

inline double spanHertz(const std::vector<std::int16_t>& samples, Span span) {
    std::vector<std::size_t> rising;
    for (std::size_t i = span.begin + 1; i < span.end; ++i) {
        if (samples[i - 1] < 0 && samples[i] > 0) rising.push_back(i);
    }
    if (rising.size() < 2) return 0.0;
    return static_cast<double>(rising.size() - 1) * captureRate /
           static_cast<double>(rising.back() - rising.front());
}

inline double samplesOfTicks(std::uint64_t ticks) {
    return static_cast<double>(tune::tickOffset(ticks).count()) * captureRate / 1e9;
}

struct Note {
    int hertz;
    std::uint64_t startTick;  // from the tune's first entry
    std::uint64_t ticks;
};

// The TitleTune's notes as the player's reader gives them.
inline std::vector<Note> titleTuneNotes() {
    const tune::Reading first = tune::readNotation(tune::titleTuneFirst, {});
    const tune::Reading second = tune::readNotation(tune::titleTuneSecond, first.settings);
    std::vector<Note> notes;
    std::uint64_t at = 0;
    for (const tune::Reading* reading : {&first, &second}) {
        for (const tune::SoundEntry& e : reading->entries) {
            if (e.hertz != 0) notes.push_back({e.hertz, at, e.ticks});
            at += e.ticks;
        }
    }
    return notes;
}

}  // namespace testkit
