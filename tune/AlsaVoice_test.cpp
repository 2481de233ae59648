// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The voice's device thread at the end of a run: joined when it lets go of the device in time,
// left behind (so that the exit never hangs) when it is stuck inside the sound library. The
// library's open is wrapped here, so that a test can hold a thread inside it.
#include "tune/AlsaVoice.h"

#include <alsa/asoundlib.h>
#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "posix/MonotonicTime.h"

namespace {

// While held, an open of the device does not return until let go, as a device stuck in the
// library's hands would.
struct OpenGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    int waiting = 0;
    int opens = 0;
};
OpenGate gate;

}  // namespace

extern "C" int snd_pcm_open(snd_pcm_t** pcm, const char* name, snd_pcm_stream_t stream, int mode) {
    {
        std::unique_lock lock(gate.mutex);
        ++gate.opens;
        if (gate.held) {
            ++gate.waiting;
            gate.changed.notify_all();
            gate.changed.wait(lock, [] { return !gate.held; });
            --gate.waiting;
            return -ENODEV;
        }
    }
    using Open = int(snd_pcm_t**, const char*, snd_pcm_stream_t, int);
    static auto* const real = reinterpret_cast<Open*>(::dlsym(RTLD_NEXT, "snd_pcm_open"));
    return real(pcm, name, stream, mode);
}

namespace tune {
namespace {

using namespace std::chrono_literals;

int threadsNamed(const std::string& wanted) {
    int count = 0;
    DIR* dir = ::opendir("/proc/self/task");
    if (dir == nullptr) return -1;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        if (std::getline(comm, name) && name == wanted) ++count;
    }
    ::closedir(dir);
    return count;
}

// The voices' threads the kernel lists, once their number is `count`: a thread names itself
// only once it runs, and one that has been joined may still be listed for a moment. The last
// number seen when it is not `count` within a few seconds.
int soundThreadsOnceThereAre(int count) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    int seen = threadsNamed("korv-sound");
    while (seen != count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
        seen = threadsNamed("korv-sound");
    }
    return seen;
}

class AlsaVoiceEnd : public ::testing::Test {
  protected:
    // A device that takes every sample and plays none, the whole configuration from one file.
    static void SetUpTestSuite() {
        static const std::string path = "/tmp/korvalantis-voice-" + std::to_string(::getpid());
        std::ofstream(path) << "pcm.!default { type null }\n";
        ::setenv("ALSA_CONFIG_PATH", path.c_str(), 1);
    }
    static void TearDownTestSuite() {
        ::unlink(("/tmp/korvalantis-voice-" + std::to_string(::getpid())).c_str());
    }
    const TickTimeline timeline{posix::monotonicNow()};
};

// Past the destructor no device thread is left running, with the stream stopped or playing.
TEST_F(AlsaVoiceEnd, ADeviceThatLetsGoIsJoined) {
    for (const int hertz : {0, 440}) {
        {
            AlsaVoice voice(timeline);
            voice.prepare();
            ASSERT_EQ(soundThreadsOnceThereAre(1), 1);
            while (voice.deviceState() == AlsaVoice::DeviceState::opening) {
                std::this_thread::sleep_for(1ms);
            }
            EXPECT_EQ(voice.deviceState(), AlsaVoice::DeviceState::open);
            voice.sound(0, hertz);
        }
        EXPECT_EQ(soundThreadsOnceThereAre(0), 0) << hertz << " Hz";
    }
}

// Sounds never turned on: no thread, no device, even through the silences a run still sends.
// The first note opens the device on its own when nothing prepared it.
TEST_F(AlsaVoiceEnd, TheDeviceIsOpenedOnlyWhenSoundIsWanted) {
    const int opensBefore = [] {
        const std::lock_guard lock(gate.mutex);
        return gate.opens;
    }();
    {
        AlsaVoice voice(timeline);
        voice.sound(0, 0);
        voice.sound(1, 0);
        EXPECT_EQ(voice.deviceState(), AlsaVoice::DeviceState::unused);
        EXPECT_EQ(threadsNamed("korv-sound"), 0);
    }
    {
        const std::lock_guard lock(gate.mutex);
        EXPECT_EQ(gate.opens, opensBefore);
    }
    {
        AlsaVoice voice(timeline);
        voice.sound(0, 440);
        EXPECT_NE(voice.deviceState(), AlsaVoice::DeviceState::unused);
        while (voice.deviceState() == AlsaVoice::DeviceState::opening) {
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_EQ(voice.deviceState(), AlsaVoice::DeviceState::open);
    }
    EXPECT_EQ(soundThreadsOnceThereAre(0), 0);
}

// A thread held inside the library does not hold up the end; once let go it ends by itself.
TEST_F(AlsaVoiceEnd, AThreadStuckInTheLibraryIsLeftBehind) {
    {
        const std::lock_guard lock(gate.mutex);
        gate.held = true;
    }
    {
        AlsaVoice voice(timeline);
        voice.prepare();
        std::unique_lock lock(gate.mutex);
        gate.changed.wait(lock, [] { return gate.waiting == 1; });
    }
    EXPECT_EQ(threadsNamed("korv-sound"), 1);
    {
        const std::lock_guard lock(gate.mutex);
        gate.held = false;
    }
    gate.changed.notify_all();
    EXPECT_EQ(soundThreadsOnceThereAre(0), 0);
}

}  // namespace
}  // namespace tune
