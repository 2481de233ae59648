// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "language/Languages.h"

#include <string_view>

#include <gtest/gtest.h>

namespace language {
namespace {

struct LocaleCase {
    LocaleVariables variables;
    std::string_view chosen;
};

TEST(LocaleChoice, AsGettextChooses) {
    const LocaleCase cases[] = {
        {{.lang = "en_GB.UTF-8"}, "en"},
        {{.lang = "en_US"}, "en"},
        {{.lang = "fi_FI.UTF-8"}, "fi"},
        {{.lang = "C.UTF-8"}, "fi"},
        {{.lang = "de_DE.UTF-8"}, "fi"},  // no German: the game's own language
        {{}, "fi"},                       // nothing set is the C locale
        {{.lang = "POSIX"}, "fi"},
        // LANGUAGE's list wins over the locale, first language the game speaks first...
        {{.language = "en", .lang = "fi_FI.UTF-8"}, "en"},
        {{.language = "de:en_GB:fi", .lang = "fi_FI.UTF-8"}, "en"},
        {{.language = "fi:en", .lang = "en_GB.UTF-8"}, "fi"},
        {{.language = "sv:de", .lang = "en_GB.UTF-8"}, "fi"},
        {{.language = "en", .lang = "C.UTF-8"}, "en"},
        // ...but not in the C locale, where gettext leaves the messages as they are.
        {{.language = "en"}, "fi"},
        {{.language = "en", .lang = "C"}, "fi"},
        {{.language = "en", .all = "C", .lang = "fi_FI.UTF-8"}, "fi"},
        // LC_ALL before LC_MESSAGES before LANG.
        {{.all = "en_GB.UTF-8", .messages = "fi_FI", .lang = "fi_FI"}, "en"},
        {{.messages = "en_IE.UTF-8", .lang = "fi_FI"}, "en"},
        {{.all = "fi_FI@euro", .lang = "en_GB"}, "fi"},
        {{.lang = "english"}, "fi"},  // not a language code
    };
    for (const LocaleCase& c : cases) {
        EXPECT_EQ(chooseLanguage(c.variables), c.chosen)
            << "LANGUAGE=" << c.variables.language << " LC_ALL=" << c.variables.all
            << " LC_MESSAGES=" << c.variables.messages << " LANG=" << c.variables.lang;
    }
}

TEST(LocaleChoice, BrowserLanguageTags) {
    EXPECT_EQ(firstSpoken("en-GB"), "en");
    EXPECT_EQ(firstSpoken("EN-us"), "en");
    EXPECT_EQ(firstSpoken("fi-FI:en-US:en"), "fi");
    EXPECT_EQ(firstSpoken("de-DE:en-US"), "en");
    EXPECT_EQ(firstSpoken("de-DE:sv"), "fi");
    EXPECT_EQ(firstSpoken(""), "fi");
    EXPECT_EQ(spokenLanguage("en"), "en");
    EXPECT_FALSE(spokenLanguage("eng"));
}

}  // namespace
}  // namespace language
