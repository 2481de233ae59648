// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "console/Key.h"
#include <string>

#include "console/Utf8.h"

namespace console {

namespace {

// Built piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
std::string bracketed(const char* prefix, char32_t code) {
    std::string text = prefix;
    text += std::to_string(code);
    text += '>';
    return text;
}

}  // namespace

std::string Key::describe() const {
    switch (kind_) {
        case Kind::none:
            return "";
        case Kind::character:
            if (code_ >= 32 && code_ != 127) return utf8Encode(code_);
            return bracketed("<", code_);
        case Kind::extended:
            return bracketed("<0,", code_);
    }
    return "";
}

}  // namespace console
