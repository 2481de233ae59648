// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "bench/NullAlsa.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace bench {

// The process id in the name gives benches running at the same time a file each, so one's
// destructor does not remove another's configuration.
NullAlsaConfig::NullAlsaConfig()
    : path_(std::filesystem::temp_directory_path() /
            ("korvalantis-bench-" + std::to_string(::getpid()) + ".asoundrc")) {
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the constructor returns.
    std::ofstream(path_) << "pcm.!default { type file slave.pcm { type null } "
                            "file \"/dev/null\" format \"raw\" }\n";
}

NullAlsaConfig::~NullAlsaConfig() {
    std::error_code ignored;
    // The error_code overload reports a failure instead of throwing, which in a destructor would
    // end the program.
    std::filesystem::remove(path_, ignored);
}

}  // namespace bench
