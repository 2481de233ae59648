#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace pictures {

// A character's coverage: 0 (background) to 255 (foreground), placed relative to the pen at
// the baseline, y growing downwards.
struct Glyph {
    int left = 0;  // of the pen
    int top = 0;   // above the baseline
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height, row by row

    [[nodiscard]] std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }
};

// One monospaced TrueType face at one pixel size, through FreeType; glyphs are kept once made.
class GlyphFont {
  public:
    // Throws std::runtime_error naming the file when it cannot be opened as a font.
    GlyphFont(const std::string& path, int pixelSize);
    ~GlyphFont();
    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;

    // A character the face lacks comes out as the face's missing-glyph box.
    const Glyph& glyph(char32_t ch);
    [[nodiscard]] int ascender() const { return ascender_; }
    [[nodiscard]] int descender() const { return descender_; }  // below the baseline, positive
    [[nodiscard]] int advance() const { return advance_; }

  private:
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    int ascender_ = 0;
    int descender_ = 0;
    int advance_ = 0;
    std::map<char32_t, Glyph> glyphs_;
};

}  // namespace pictures
