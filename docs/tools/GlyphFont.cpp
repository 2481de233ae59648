/*
 * Loads one font face through FreeType at a fixed pixel size and hands out the coverage bitmap of
 * each character asked for. The constructor releases by hand what it already holds when a later
 * step fails, because no destructor runs for an object whose constructor throws. glyph() renders a
 * character on its first request and answers later ones from its map.
 */
#include "docs/tools/GlyphFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <stdexcept>

namespace pictures {

namespace {

// FreeType's sizes are in 26.6 fixed point.
int pixelsOf(FT_Pos value) {
    // Adding 32, half a pixel, rounds to the nearest: 100 becomes 132 >> 6 = 2.
    return static_cast<int>((value + 32) >> 6);
}

}  // namespace

GlyphFont::GlyphFont(const std::string& path, int pixelSize) {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType did not start");
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
        FT_Done_FreeType(library_);
        throw std::runtime_error("cannot open the font " + path);
    }
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
        throw std::runtime_error("the font " + path + " has no size " + std::to_string(pixelSize));
    }
    const FT_Size_Metrics& metrics = face_->size->metrics;
    ascender_ = pixelsOf(metrics.ascender);
    // FreeType counts a descender below the baseline as negative, so the sign is turned.
    descender_ = -pixelsOf(metrics.descender);
    advance_ = pixelsOf(metrics.max_advance);
}

GlyphFont::~GlyphFont() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

const Glyph& GlyphFont::glyph(char32_t ch) {
    if (const auto found = glyphs_.find(ch); found != glyphs_.end()) return found->second;
    // If loading fails, this stays zero by zero and is kept all the same, so it draws nothing and
    // is not tried again.
    Glyph made;
    if (FT_Load_Char(face_, ch, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        made.left = slot->bitmap_left;
        made.top = slot->bitmap_top;
        made.width = static_cast<int>(bitmap.width);
        made.height = static_cast<int>(bitmap.rows);
        made.coverage.resize(static_cast<std::size_t>(made.width) *
                             static_cast<std::size_t>(made.height));
        // Rows may be padded (pitch) and, for a bottom-up bitmap, counted backwards.
        for (int y = 0; y < made.height; ++y) {
            const int row = bitmap.pitch >= 0 ? y : made.height - 1 - y;
            const unsigned char* source =
                bitmap.buffer + static_cast<std::ptrdiff_t>(row) * std::abs(bitmap.pitch);
            for (int x = 0; x < made.width; ++x) {
                made.coverage[made.index(x, y)] = source[x];
            }
        }
    }
    // Map entries stay in place as others are added, so references handed out earlier remain
    // valid.
    return glyphs_.emplace(ch, std::move(made)).first->second;
}

}  // namespace pictures
