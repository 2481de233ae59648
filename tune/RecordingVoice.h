// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "tune/Voice.h"

namespace tune {

// A voice for tests: remembers every change with the tick it came on.
class RecordingVoice final : public Voice {
  public:
    struct Change {
        std::uint64_t tick;
        int hertz;
        bool operator==(const Change&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Change& c) {
            return out << "{tick " << c.tick << ", " << c.hertz << " Hz}";
        }
    };

    void sound(std::uint64_t tick, int hertz) override { changes_.push_back({tick, hertz}); }
    [[nodiscard]] const std::vector<Change>& changes() const { return changes_; }

  private:
    std::vector<Change> changes_;
};

}  // namespace tune
