// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "language/Languages.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace language {

namespace {

// Turns locale names and language tags into the code of a language the game has. chooseLanguage
// picks the deciding variable, firstSpoken walks its list, and spokenLanguage matches each tag
// against the source language and then the built-in catalogues. translationInto takes the
// resulting code and compares it exactly.
char lower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// Only the tag is lowered, so code must already be lower case: "EN_gb" matches "en".
bool sameLanguage(std::string_view tag, std::string_view code) {
    // The language is what comes before a territory, a codeset or a modifier.
    const std::string_view name = tag.substr(0, tag.find_first_of("_-.@"));
    if (name.size() != code.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (lower(name[i]) != code[i]) return false;
    return true;
}

bool cLocale(std::string_view name) {
    return name.empty() || name == "C" || name == "POSIX";
}

}  // namespace

// Returns the known code, not a part of tag, so the result does not depend on the tag's storage.
std::optional<std::string_view> spokenLanguage(std::string_view tag) {
    if (sameLanguage(tag, sourceLanguage)) return sourceLanguage;
    for (const BuiltInCatalogue& builtIn : builtInCatalogues())
        if (sameLanguage(tag, builtIn.code)) return builtIn.code;
    return std::nullopt;
}

std::string_view firstSpoken(std::string_view tags) {
    for (;;) {
        const std::size_t end = tags.find(':');
        if (const auto spoken = spokenLanguage(tags.substr(0, end))) return *spoken;
        // Must precede the removal: for "de:en" end is 2 and "en" remains, but npos + 1 would wrap
        // to 0 and loop forever.
        if (end == std::string_view::npos) return sourceLanguage;
        tags.remove_prefix(end + 1);
    }
}

Translation translationInto(std::string_view code) {
    for (const BuiltInCatalogue& builtIn : builtInCatalogues())
        if (builtIn.code == code) return Translation(&builtIn.catalogue);
    return {};
}

std::string_view chooseLanguage(const LocaleVariables& variables) {
    std::string_view locale = variables.all;
    if (locale.empty()) locale = variables.messages;
    if (locale.empty()) locale = variables.lang;
    // gettext leaves the C locale's messages untranslated, whatever LANGUAGE says.
    if (cLocale(locale)) return sourceLanguage;
    return firstSpoken(variables.language.empty() ? locale : variables.language);
}

}  // namespace language
