// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <filesystem>
#include <string>

namespace bench {

// An ALSA configuration whose "default" PCM writes to /dev/null through the file plugin, so that
// the voice really streams whatever the machine's audio is. Removed when it goes.
class NullAlsaConfig {
  public:
    NullAlsaConfig();
    ~NullAlsaConfig();
    NullAlsaConfig(const NullAlsaConfig&) = delete;
    NullAlsaConfig& operator=(const NullAlsaConfig&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // ALSA_CONFIG_PATH=<path>, for a child's environment.
    [[nodiscard]] std::string environmentEntry() const {
        return "ALSA_CONFIG_PATH=" + path_.string();
    }

  private:
    std::filesystem::path path_;
};

}  // namespace bench
