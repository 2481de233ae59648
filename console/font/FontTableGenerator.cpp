// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Writes console/FontTable.cpp from the IBM VGA 8x16 glyphs of Debian's fonts-pc package
// (/usr/share/fonts/pc/Px_IBM_VGA8.ttf): the glyphs of exactly the characters the game prints.
//   font_table_generator /usr/share/fonts/pc/Px_IBM_VGA8.ttf > console/FontTable.cpp
// The font draws each ROM pixel as a square of its outline; at 16 pixels an em those squares
// fall on whole pixels, so the rendering is the ROM's bitmap and nothing is guessed.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int cellWidth = 8;
constexpr int cellHeight = 16;
constexpr int ascent = 12;  // rows above the baseline

using Rows = std::array<std::uint8_t, cellHeight>;

enum class Pixel { dark, lit, grey };

// FreeType's metrics are in 64ths of a pixel.
constexpr FT_Pos inPixels(int pixels) {
    return FT_Pos{pixels} * 64;
}

struct Glyph {
    char32_t ch;
    Rows rows;
};

std::vector<char32_t> wantedCharacters() {
    std::vector<char32_t> wanted;
    for (char32_t ch = 0x20; ch <= 0x7E; ++ch) wanted.push_back(ch);
    // Ä × ä ö (× for the too-small notice), and the replacement character for anything else;
    // sorted.
    for (const char32_t ch : {0xC4U, 0xD7U, 0xE4U, 0xF6U, 0xFFFDU}) wanted.push_back(ch);
    return wanted;
}

std::string codeName(char32_t ch) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(ch));
    return name;
}

// Owns the library and the face, whichever way the program leaves.
class Font {
  public:
    explicit Font(const char* path) {
        if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType did not start");
        if (FT_New_Face(library_, path, 0, &face_) != 0) {
            FT_Done_FreeType(library_);
            throw std::runtime_error(std::string("cannot read the font ") + path);
        }
        if (FT_Set_Pixel_Sizes(face_, 0, cellHeight) != 0 ||
            face_->size->metrics.ascender != inPixels(ascent) ||
            face_->size->metrics.descender != inPixels(ascent - cellHeight)) {
            FT_Done_Face(face_);
            FT_Done_FreeType(library_);
            throw std::runtime_error("not a font of 8x16 cells with 12 rows above the baseline");
        }
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }

    // The glyph in its cell; throws when the font lacks it or it is not two-coloured there.
    [[nodiscard]] Rows rowsOf(char32_t ch) const {
        const FT_UInt index = FT_Get_Char_Index(face_, ch);
        if (index == 0) throw std::runtime_error("no glyph for " + codeName(ch));
        // Anti-aliased and unhinted first: any grey pixel means an outline off the pixel grid.
        render(index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING, FT_PIXEL_MODE_GRAY, ch);
        const Rows grey = cellOf(ch, [](const FT_Bitmap& b, unsigned x, unsigned y) {
            const std::uint8_t level = b.buffer[y * static_cast<unsigned>(b.pitch) + x];
            return level == 255 ? Pixel::lit : level == 0 ? Pixel::dark : Pixel::grey;
        });
        render(index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_TARGET_MONO, FT_PIXEL_MODE_MONO,
               ch);
        const Rows mono = cellOf(ch, [](const FT_Bitmap& b, unsigned x, unsigned y) {
            const std::uint8_t byte = b.buffer[y * static_cast<unsigned>(b.pitch) + x / 8];
            return ((byte >> (7 - x % 8)) & 1U) != 0 ? Pixel::lit : Pixel::dark;
        });
        if (grey != mono) throw std::runtime_error(codeName(ch) + ": the two renderings differ");
        return mono;
    }

  private:
    void render(FT_UInt index, FT_Int32 flags, FT_Pixel_Mode mode, char32_t ch) const {
        if (FT_Load_Glyph(face_, index, flags) != 0 || face_->glyph->bitmap.pixel_mode != mode ||
            face_->glyph->advance.x != inPixels(cellWidth)) {
            throw std::runtime_error("cannot render " + codeName(ch) + " at 8x16");
        }
    }

    // The rendered bitmap placed in the cell by its offsets from the pen and the baseline.
    template <typename PixelAt>
    [[nodiscard]] Rows cellOf(char32_t ch, PixelAt pixelAt) const {
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int left = slot->bitmap_left;
        const int top = ascent - slot->bitmap_top;
        if (left < 0 || top < 0 || left + static_cast<int>(bitmap.width) > cellWidth ||
            top + static_cast<int>(bitmap.rows) > cellHeight) {
            throw std::runtime_error(codeName(ch) + " reaches outside its cell");
        }
        Rows rows{};
        for (unsigned y = 0; y < bitmap.rows; ++y) {
            for (unsigned x = 0; x < bitmap.width; ++x) {
                const Pixel pixel = pixelAt(bitmap, x, y);
                if (pixel == Pixel::grey) {
                    throw std::runtime_error(codeName(ch) + " is not an exact bitmap at 16 pixels");
                }
                if (pixel == Pixel::dark) continue;
                rows[static_cast<std::size_t>(top) + y] |=
                    static_cast<std::uint8_t>(0x80U >> (static_cast<unsigned>(left) + x));
            }
        }
        return rows;
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

void writeTable(std::span<const Glyph> glyphs) {
    std::cout << "// SPDX-License-Identifier: CC-BY-SA-4.0\n"
                 "// Generated by console/font/FontTableGenerator from the IBM VGA 8x16 glyphs of\n"
                 "// Debian's fonts-pc (CC BY-SA 4.0; see console/font/README.md). Do not edit.\n"
                 "#include <array>\n"
                 "#include <span>\n\n"
                 "#include \"console/Font.h\"\n\n"
                 "namespace console {\n\n"
                 "namespace {\n\n"
                 "// clang-format off\n"
                 "constexpr std::array<FontGlyph, "
              << glyphs.size() << "> glyphs = {{\n";
    for (const Glyph& glyph : glyphs) {
        char line[128];
        int used =
            std::snprintf(line, sizeof line, "    {0x%04X, {", static_cast<unsigned>(glyph.ch));
        for (std::size_t i = 0; i < glyph.rows.size(); ++i) {
            used += std::snprintf(line + used, sizeof line - static_cast<std::size_t>(used),
                                  "0x%02X%s", glyph.rows[i], i + 1 < glyph.rows.size() ? "," : "");
        }
        std::cout << line << "}},\n";
    }
    std::cout << "}};\n"
                 "// clang-format on\n\n"
                 "}  // namespace\n\n"
                 "std::span<const FontGlyph> fontGlyphs() {\n"
                 "    return glyphs;\n"
                 "}\n\n"
                 "}  // namespace console\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    if (args.size() != 2) {
        std::cerr << "usage: font_table_generator Px_IBM_VGA8.ttf > console/FontTable.cpp\n";
        return 2;
    }
    try {
        const Font font(args[1]);
        std::vector<Glyph> glyphs;
        for (const char32_t ch : wantedCharacters()) glyphs.push_back({ch, font.rowsOf(ch)});
        writeTable(glyphs);
    } catch (const std::exception& error) {
        std::cerr << "font_table_generator: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
