// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "language/Translation.h"

namespace language {

// The game's own language, in which every text is written; the others are translations.
inline constexpr std::string_view sourceLanguage = "fi";

// A translation built into the game: its language code (as po/LINGUAS names it) and catalogue.
struct BuiltInCatalogue {
    std::string_view code;
    const Catalogue& catalogue;
};
std::span<const BuiltInCatalogue> builtInCatalogues();

// The language a locale name or a browser's language tag asks for ("en_GB.UTF-8", "en-GB",
// "fi"), if the game speaks it; "C", "POSIX" and untranslated languages give none.
std::optional<std::string_view> spokenLanguage(std::string_view tag);

// The first language of a colon-separated list that the game speaks, as gettext reads
// LANGUAGE; the source language when none is.
std::string_view firstSpoken(std::string_view tags);

// The game's texts in that language (the source language, or one of the built-in ones).
Translation translationInto(std::string_view code);

// What the locale's variables hold; an unset variable is empty.
struct LocaleVariables {
    std::string_view language = {};  // LANGUAGE
    std::string_view all = {};       // LC_ALL
    std::string_view messages = {};  // LC_MESSAGES
    std::string_view lang = {};      // LANG
};

// The language gettext would choose for the game's messages: the first of LC_ALL,
// LC_MESSAGES and LANG that is set names the locale; in the C locale the game stays in its own
// language, otherwise LANGUAGE's list (when set) or the locale's language decides.
std::string_view chooseLanguage(const LocaleVariables& variables);

}  // namespace language
