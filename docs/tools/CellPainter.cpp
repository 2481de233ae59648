/*
 * Turns a terminal screen into a picture, one cell at a time. paintScreen() resolves a cell's two
 * colours through rgbOf(), fills the cell with the background, then either fills the part a block
 * character covers or blends a font glyph over it. The background must come first, because
 * blending reads back the pixels already painted. Nothing is drawn outside the cell at hand, so no
 * cell depends on its neighbours.
 */
#include "docs/tools/CellPainter.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "console/Palette.h"

namespace pictures {

namespace {

// The terminal's own default colours stand for the console's start, white on black.
constexpr int defaultForeground = 7;
constexpr int defaultBackground = 0;

console::Rgb rgbOf(int colour, int fallback, int row, int column) {
    // The default marker is replaced before the range check, so it is not rejected as a colour
    // outside the palette.
    if (colour == e2e::defaultColour) colour = fallback;
    if (colour < 0 || colour >= static_cast<int>(console::cgaPalette.size())) {
        throw std::runtime_error("row " + std::to_string(row) + " column " +
                                 std::to_string(column) + " has a colour outside the 16");
    }
    return console::cgaPalette[static_cast<std::size_t>(colour)];
}

// The rows of the cell a block glyph covers, from the top: first and one past the last.
struct Span {
    int from;
    int to;
};
std::optional<Span> blockRows(char32_t ch, int height) {
    switch (ch) {
        case U'█':
            return Span{0, height};
        case U'▀':
            // Both halves use the same rounded-down middle, so they meet without gap or overlap: a
            // height of 15 gives rows 0 to 6 here and 7 to 14 for the lower block.
            return Span{0, height / 2};
        case U'▄':
            return Span{height / 2, height};
        default:
            return std::nullopt;
    }
}

std::uint8_t blend(std::uint8_t from, std::uint8_t to, std::uint8_t amount) {
    // Adding 127 rounds to the nearest value: from 0 to 85 at amount 128 is 11007 / 255 = 43,
    // where plain division would give 42. Amounts 0 and 255 return from and to exactly.
    return static_cast<std::uint8_t>((from * (255 - amount) + to * amount + 127) / 255);
}

void drawGlyph(RgbImage& image, const Glyph& glyph, int left, int top, CellSize cell, int penX,
               int baseline, console::Rgb foreground) {
    for (int y = 0; y < glyph.height; ++y) {
        // glyph.top counts upwards from the baseline while y grows downwards: with the baseline at
        // 12 and top 10, the glyph's first row lands on 2.
        const int py = baseline - glyph.top + y;
        if (py < top || py >= top + cell.height) continue;  // nothing leaks into the next cell
        for (int x = 0; x < glyph.width; ++x) {
            const int px = penX + glyph.left + x;
            if (px < left || px >= left + cell.width) continue;
            const std::uint8_t amount = glyph.coverage[glyph.index(x, y)];
            if (amount == 0) continue;
            const console::Rgb under = image.pixel(px, py);
            image.setPixel(px, py,
                           {blend(under.red, foreground.red, amount),
                            blend(under.green, foreground.green, amount),
                            blend(under.blue, foreground.blue, amount)});
        }
    }
}

}  // namespace

RgbImage paintScreen(const e2e::VtermScreen& screen, GlyphFont& font, CellSize cell) {
    RgbImage image(screen.columns() * cell.width, screen.rows() * cell.height);
    // The font's line centred in the cell, its advance centred across it.
    const int baselineInCell =
        (cell.height - font.ascender() - font.descender()) / 2 + font.ascender();
    // A cell 10 wide and an advance of 8 start the pen at 1. An advance wider than the cell makes
    // this zero or negative, and drawGlyph() clips the overhang.
    const int penInCell = (cell.width - font.advance()) / 2;
    for (int row = 1; row <= screen.rows(); ++row) {
        for (int column = 1; column <= screen.columns(); ++column) {
            const e2e::ScreenCell shown = screen.cell(row, column);
            const console::Rgb foreground = rgbOf(shown.foreground, defaultForeground, row, column);
            const console::Rgb background = rgbOf(shown.background, defaultBackground, row, column);
            const int left = (column - 1) * cell.width;
            const int top = (row - 1) * cell.height;
            image.fillRect(left, top, cell.width, cell.height, background);
            if (shown.ch == U' ') continue;
            if (const std::optional<Span> block = blockRows(shown.ch, cell.height)) {
                image.fillRect(left, top + block->from, cell.width, block->to - block->from,
                               foreground);
                continue;
            }
            drawGlyph(image, font.glyph(shown.ch), left, top, cell, left + penInCell,
                      top + baselineInCell, foreground);
        }
    }
    return image;
}

}  // namespace pictures
