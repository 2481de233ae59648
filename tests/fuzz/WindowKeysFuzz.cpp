// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Arbitrary streams of the window's key events (key presses with any key code, scan code and
// modifiers, text input with any bytes, other events) through the window's key translation,
// with the right Alt switched between Alt and AltGr on the way: only valid key texts come out,
// a key press gives at most one key, a text input at most one per byte.
#include <SDL2/SDL_events.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "tests/fuzz/FuzzChecks.h"
#include "window/WindowKeys.h"

namespace {

std::uint32_t word(fuzz::Choices& choices) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8U | choices.next();
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Choices choices(data, size);
    window::WindowKeys keys;
    while (choices.more()) {
        const unsigned char kind = choices.next();
        SDL_Event event{};
        std::size_t most = 0;
        switch (kind % 4) {
            case 0: {
                event.type = SDL_KEYDOWN;
                // Often a key SDL names, sometimes any number at all.
                const std::uint32_t raw = word(choices);
                event.key.keysym.sym =
                    (kind & 4U) != 0
                        ? static_cast<SDL_Keycode>(raw)
                        : static_cast<SDL_Keycode>(raw & (SDLK_SCANCODE_MASK | 0x1FFU));
                event.key.keysym.scancode = static_cast<SDL_Scancode>(choices.next());
                event.key.keysym.mod =
                    static_cast<std::uint16_t>(choices.next() << 8U | choices.next());
                most = 1;
                break;
            }
            case 1: {
                event.type = SDL_TEXTINPUT;
                const std::string_view text =
                    choices.bytes(std::min<std::size_t>(kind >> 2U, sizeof event.text.text - 1));
                std::memcpy(event.text.text, text.data(), text.size());
                most = std::strlen(event.text.text);
                break;
            }
            case 2:
                keys.setRightAlt((kind & 4U) != 0 ? window::RightAlt::altGr
                                                  : window::RightAlt::alt);
                continue;
            default:
                event.type = SDL_KEYUP + (kind >> 2U);
                break;
        }
        std::vector<console::Key> out;
        keys.translate(event, out);
        fuzz::check(out.size() <= most);
        for (const console::Key& key : out) fuzz::check(fuzz::validKey(key));
    }
    return 0;
}
