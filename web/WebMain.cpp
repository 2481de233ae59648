// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The game on a web page: the page's one thread runs it, and yields to the browser whenever it
// waits (see Browser.h and page.html).
#include <emscripten.h>

#include <array>
#include <memory>

#include "console/TextConsole.h"
#include "shell/GameDriver.h"
#include "shell/RunState.h"
#include "transcript/TranscriptWatcher.h"
#include "tune/TunePlayer.h"
#include "web/Browser.h"
#include "web/Page.h"
#include "web/PageClock.h"
#include "web/PagePacer.h"
#include "web/StoryLines.h"
#include "web/WebKeys.h"

namespace {

// The console, its clock and the browser beside them. It outlives the game: the page's blink
// timer and key events still reach it while the farewell stays on the screen. A changed screen
// is painted at the browser's next animation frame, not at every yield.
struct PageConsole {
    web::Page* page = nullptr;
    web::Browser browser{[this] {
        if (page->needsPaint()) web::Browser::paintSoon();
    }};
    web::PageClock clock{browser};
    web::Page console{browser, browser, clock};
    PageConsole() { page = &console; }
};

// The page's calls come as plain C functions, so they find the console here.
PageConsole* pageConsole = nullptr;

// Where the page writes KeyboardEvent.key before calling korvKey.
std::array<char, 64> keyText{};

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* korvKeyText() {
    return keyText.data();
}

// A keydown: the key's text is in korvKeyText(); bits 1, 2, 4, 8 are Shift, Ctrl, Alt, Meta.
// Returns 1 when it is a key of the game, whose browser default the page then prevents.
EMSCRIPTEN_KEEPALIVE int korvKey(int modifiers) {
    keyText.back() = '\0';
    const web::KeyEvent event{keyText.data(), (modifiers & 1) != 0, (modifiers & 2) != 0,
                              (modifiers & 4) != 0, (modifiers & 8) != 0};
    const auto key = web::keyOf(event);
    if (!key || pageConsole == nullptr) return 0;
    pageConsole->console.press(*key);
    return 1;
}

// A button: the character it types. Returns 0 when the key queue is full and the key is lost.
EMSCRIPTEN_KEEPALIVE int korvPress(int ch) {
    if (pageConsole == nullptr) return 0;
    return pageConsole->console.press(console::Key::character(static_cast<char32_t>(ch))) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void korvRedraw() {
    if (pageConsole != nullptr) pageConsole->console.redraw();
}

}  // extern "C"

int main() {
    pageConsole = new PageConsole;  // NOLINT(cppcoreguidelines-owning-memory): see PageConsole
    web::Page& page = pageConsole->console;
    console::TextConsole textConsole(page, page);
    // The story as text, into the page's log: for a screen reader, and the reading view. The cue
    // is left out: the page's "Jatka" button says it.
    transcript::TranscriptWatcher story([&browser = pageConsole->browser, &textConsole](
                                            std::string_view text, std::string_view /*cue*/) {
        if (!text.empty()) browser.logStory(web::storyLines(text, textConsole.screen()));
    });
    textConsole.watch(&story);
    web::BrowserVoice voice(pageConsole->clock.timeline());
    {
        tune::TunePlayer player(pageConsole->clock, voice);
        web::PagePacer pacer(pageConsole->browser, pageConsole->clock);
        shell::Services services{textConsole, player, pacer};
        shell::RunState run;
        shell::runGame(services, run);
    }
    story.end(textConsole.screen());
    page.flush();
    web::Browser::gameEnded();
    return 0;
}
