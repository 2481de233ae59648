// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "web/Browser.h"

#include <emscripten.h>

#include "console/Utf8.h"
#include "tune/Pitch.h"
#include "web/PageClock.h"

// The page's side of each call is Module.page in page.html.
// NOLINTBEGIN: the bodies are JavaScript.
EM_JS(double, korvNow, (), { return performance.now(); });
EM_ASYNC_JS(void, korvYield, (double until, int keys),
            { await Module.page.yieldUntil(until, keys != 0); });
EM_JS(void, korvShowFrame, (const std::uint8_t* rgba, int top, int height),
      { Module.page.showFrame(HEAPU8, rgba, top, height); });
EM_JS(void, korvPaintSoon, (), { Module.page.paintSoon(); });
EM_JS(void, korvRedrawAt, (double when), { Module.page.redrawAt(when); });
EM_JS(void, korvOfferKeys, (const char* keys), { Module.page.offerKeys(UTF8ToString(keys)); });
EM_JS(void, korvWithdrawKeys, (), { Module.page.withdrawKeys(); });
EM_JS(void, korvLogStory, (const char* lines), { Module.page.logStory(UTF8ToString(lines)); });
EM_JS(void, korvSound, (double at, double hertz), { Module.page.sound(at, hertz); });
EM_JS(void, korvGameEnded, (), { Module.page.gameEnded(); });
EM_JS(void, korvPrepareSound, (), { Module.page.prepareSound(); });
// NOLINTEND

namespace web {

Milliseconds Browser::now() const {
    return korvNow();
}

void Browser::yieldUntil(Milliseconds until, Wake wake) {
    beforeYield_();
    korvYield(until, wake == Wake::atTimeOrKey ? 1 : 0);
}

void Browser::showFrame(std::span<const std::uint8_t> rgba, int top, int height) {
    korvShowFrame(rgba.data(), top, height);
}

void Browser::redrawAt(Milliseconds when) {
    // Page::flush ends with a request every time, so an unchanged time stops here and only a new
    // one crosses to JavaScript. Infinity equals itself, so repeated `never` stops too.
    if (when == blinkRequest_) return;
    blinkRequest_ = when;
    korvRedrawAt(when);
}

// One key a line: its character's number, a tab, "en" for an English label, a tab, the label.
void Browser::offerKeys(std::span<const OfferedKey> keys) {
    std::string text;
    for (const OfferedKey& key : keys) {
        text += std::to_string(static_cast<std::uint32_t>(key.key));
        text += isEnglish(key.label) ? "\ten\t" : "\t\t";
        text += key.label;
        text += '\n';
    }
    korvOfferKeys(text.c_str());
}

void Browser::withdrawKeys() {
    korvWithdrawKeys();
}

// One line a line: its colour, a tab, "en" for English, a tab, the text; an empty line for a
// new screen.
void Browser::logStory(std::span<const StoryLine> lines) {
    std::string text;
    for (const StoryLine& line : lines) {
        if (!line.text.empty()) {
            text += std::to_string(line.colour);
            text += line.english ? "\ten\t" : "\t\t";
            text += line.text;
        }
        text += '\n';
    }
    korvLogStory(text.c_str());
}

void Browser::paintSoon() {
    korvPaintSoon();
}

void Browser::gameEnded() {
    korvGameEnded();
}

void Browser::prepareSound() {
    korvPrepareSound();
}

void BrowserVoice::sound(std::uint64_t tick, int hertz) {
    // The tick becomes a time on the page's clock. A hertz of zero or less skips timerHertz and
    // goes out as 0.0.
    korvSound(millisecondsOf(timeline_.timeOf(tick)), hertz > 0 ? tune::timerHertz(hertz) : 0.0);
}

}  // namespace web
