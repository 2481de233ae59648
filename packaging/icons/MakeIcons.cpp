// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Paints the desktop icons with the game's own painter, at every size asked for, in a hicolor
// theme's layout.
//   make_icons FOLDER NAME SIZE...   writes FOLDER/SIZExSIZE/apps/NAME.png
#include <charconv>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "pictures/GameIcon.h"
#include "pictures/PngFile.h"

namespace {

// Turns the command line into one PNG per size: each size argument is read strictly, painted as a
// square picture and written below a folder named after it. Sizes are handled one at a time in the
// order given, so when one is refused the files of the sizes before it stay on disk. Errors travel
// as exceptions to main, which prints them and returns 1.
int sizeFrom(std::string_view text) {
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // from_chars stops at the first character it cannot use, so 48px would pass as 48 without the
    // check of the end.
    if (error != std::errc{} || end != text.data() + text.size() || size < 1) {
        throw std::invalid_argument("not an icon size: " + std::string(text));
    }
    return size;
}

}  // namespace

int main(int argc, char** argv) {
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    // The program's own name counts, so four is a folder, a name and one size.
    if (args.size() < 4) {
        std::cerr << "usage: make_icons FOLDER NAME SIZE...\n";
        return 2;
    }
    try {
        for (const char* sizeText : args.subspan(3)) {
            const int size = sizeFrom(sizeText);
            std::string theme = std::to_string(size);
            theme += 'x';
            theme += std::to_string(size);
            const std::filesystem::path folder = std::filesystem::path(args[1]) / theme / "apps";
            // Makes missing parents too and accepts a folder that is already there, so repeated
            // runs work.
            std::filesystem::create_directories(folder);
            const pictures::Image icon = pictures::gameIcon(size);
            pictures::writePng(icon, folder / (std::string(args[2]) + ".png"));
        }
    } catch (const std::exception& error) {
        std::cerr << "make_icons: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
