// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Writes the translators' template, po/korvalantis.pot, from the places that hold the texts:
// the shell's, the transcript's, the console's and the window's text headers, every scene
// table, and the page's own words (the table `words` in web/page.html's script). A passage is one
// entry, its lines joined by line ends.
//   text_template web/page.html > po/korvalantis.pot
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "adventure/SceneTexts.h"
#include "console/ConsoleTexts.h"
#include "language/Translation.h"
#include "shell/ChapterTexts.h"
#include "shell/CreditsTexts.h"
#include "shell/StoryTexts.h"
#include "shell/Texts.h"
#include "transcript/TranscriptTexts.h"
#include "window/WindowTexts.h"

namespace {

struct Entry {
    std::string text;
    std::string note;       // for the translator: where it shows and how much room it has
    std::string reference;  // the file that holds it
};

class Template {
  public:
    void add(std::string_view text, std::string_view note, std::string_view reference) {
        if (text.empty()) return;
        for (const Entry& entry : entries_)
            if (entry.text == text) return;
        entries_.push_back({std::string(text), std::string(note), std::string(reference)});
    }
    void addLines(std::span<const std::string_view> lines, std::string_view note,
                  std::string_view reference) {
        add(language::passageKey(lines), note, reference);
    }
    void write(std::ostream& out) const;

  private:
    std::vector<Entry> entries_;
};

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') out += '\\';
        if (ch == '\n') {
            out += "\\n\"\n\"";
            continue;
        }
        out += ch;
    }
    return out + '"';
}

void Template::write(std::ostream& out) const {
    out << "# The texts of Korvalantis - Rastavor Nyxheldon, for its translators.\n"
           "# Copyright (C) 1998-2026 Vornkel Studios\n"
           "# This file is distributed under the same licence as the game (GPL-3.0-or-later).\n"
           "# Made by text_template (language/TextTemplate.cpp): do not edit; see HACKING.md.\n"
           "#\n"
           "#, fuzzy\n"
           "msgid \"\"\n"
           "msgstr \"\"\n"
           "\"Project-Id-Version: korvalantis 1.0\\n\"\n"
           "\"Language: \\n\"\n"
           "\"MIME-Version: 1.0\\n\"\n"
           "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
           "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const Entry& entry : entries_) {
        out << "\n#. " << entry.note << "\n#: " << entry.reference << '\n';
        const bool lines = entry.text.find('\n') != std::string::npos;
        out << "msgid " << (lines ? "\"\"\n" : "") << quoted(entry.text) << "\nmsgstr \"\"\n";
    }
}

std::string linesNote(std::string_view where, std::size_t lines, int width) {
    std::ostringstream note;
    note << where << ": ";
    if (lines > 1) note << "exactly " << lines << " lines, each ";
    note << "at most " << width << " characters";
    return note.str();
}

void addShell(Template& pot) {
    using namespace shell::texts;
    constexpr std::string_view texts = "shell/Texts.h";
    pot.add(introQuestion, "the first question, row 10 from column 1; the keys stay y and n",
            texts);
    pot.add(menuTitle, "title menu, row 3 from column 10: at most 71 characters", texts);
    pot.add(menuPlay, "title menu option, row 6 from column 20: at most 61 characters", texts);
    pot.add(menuPlot, "title menu option, row 7 from column 20: at most 61 characters", texts);
    pot.add(menuCredits,
            "title menu option, row 8 from column 20, followed by \" uudestaan\" once the "
            "credits have been seen: together at most 61 characters",
            texts);
    pot.add(creditsAgain, "follows \"3: Tekijät\" once the credits have been seen", texts);
    pot.add(menuSounds,
            "title menu option, row 9 from column 20, followed by the sound setting (on or "
            "off): together at most 61 characters",
            texts);
    pot.add(soundOn, "the sound setting after \"4: Äänet: \": sounds are on", texts);
    pot.add(soundOff, "the sound setting after \"4: Äänet: \": sounds are off", texts);
    pot.add(menuQuit, "title menu option, row 10 from column 20: at most 61 characters", texts);

    constexpr std::string_view story = "shell/StoryTexts.h";
    pot.add(storyHeading, "plot screen heading, row 5 from column 15: at most 66 characters",
            story);
    pot.addLines(storyLines,
                 linesNote("the plot, rows 8 to 14 from column 5", storyLines.size(), 51), story);
    pot.add(storyPrompt, "below the plot, row 16 from column 10: at most 71 characters", story);

    constexpr std::string_view chapter = "shell/ChapterTexts.h";
    pot.add(welcomeGreeting, "the welcome banner, row 10 from column 20: at most 60 characters",
            chapter);
    pot.add(chapterCardLetters,
            "the chapter card's heading in block letters from column 20: only the letters that "
            "shell/BlockLetters.cpp draws (O S A P R T 1 : and space); the title follows four "
            "columns after it",
            chapter);
    pot.add(chapterTitle,
            "the chapter's title, after the block letters on the card's row 10: it must end by "
            "column 80",
            chapter);

    constexpr std::string_view credits = "shell/CreditsTexts.h";
    pot.add(creditsTitle, "credits title, row 4 from column 10: at most 71 characters", credits);
    for (const CreditRow& row : creditRows) {
        pot.add(row.role, "a role in the credits, sliding across row 10: at most 26 characters",
                credits);
        pot.add(row.name, "a name in the credits, sliding across row 11: at most 25 characters",
                credits);
    }
}

std::string_view sceneFile(adventure::Scene scene) {
    using adventure::Scene;
    switch (scene) {
        case Scene::officeFirstVisit:
        case Scene::office:
            return "adventure/OfficeScene.h";
        case Scene::travelHub:
        case Scene::travelHubInPlace:
            return "adventure/TravelHub.h";
        case Scene::home:
            return "adventure/HomeScene.h";
        case Scene::phoneBooth:
            return "adventure/PhoneBoothScene.h";
        case Scene::friendFlat:
            return "adventure/FriendFlatScene.h";
        case Scene::computer:
            return "adventure/ComputerScene.h";
        case Scene::company:
            return "adventure/CompanyScene.h";
        case Scene::completion:
            return "adventure/CompletionScreen.h";
        case Scene::mainMenu:
        case Scene::farewell:
            break;
    }
    return "adventure/Scenes.h";
}

void addScenes(Template& pot) {
    for (const adventure::SceneText& text : adventure::sceneTexts()) {
        const std::string_view file = sceneFile(text.scene);
        std::string_view where = file.substr(file.find('/') + 1);
        where = where.substr(0, where.find('.'));
        std::string note = linesNote(where, text.lines.size(), 79);
        const std::string_view first = text.lines.front();
        if (text.lines.size() == 1 && first.size() > 2 && first[1] == ':' && first[2] == ' ')
            note += "; an option: its digit, colon and space stay";
        pot.addLines(text.lines, note, file);
    }
}

void addTranscript(Template& pot) {
    constexpr std::string_view cues = "transcript/TranscriptTexts.h";
    pot.add(transcript::texts::anyKeyGoesOn,
            "the plain-text story's cue, a line of its own where any key goes on (a voice reads "
            "it out)",
            cues);
    pot.add(transcript::texts::escLeaves,
            "the plain-text story's cue at a game's first menu: Esc, which no screen names, "
            "leaves the game",
            cues);
}

void addConsole(Template& pot) {
    pot.add(console::texts::tooSmall,
            "shown alone on a terminal smaller than the game's screen: at most 40 characters",
            "console/ConsoleTexts.h");
    pot.add(window::texts::tooSmall,
            "shown alone in a window smaller than the game's 640×400 pixels: at most 51 "
            "characters, the shorter the better",
            "window/WindowTexts.h");
}

// JavaScript's escapes in a quoted text: \' and \\.
std::string unescapeScript(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// The page's own words: the table `const words = { name: '...', ... };` in its script. Those
// whose names end in English are English already.
void addPage(Template& pot, const std::string& html) {
    constexpr std::string_view page = "web/page.html";
    const std::size_t start = html.find("const words = {");
    if (start == std::string::npos) return;
    const std::size_t end = html.find("};", start);
    const std::string table = html.substr(start, end - start);
    // Each entry on a line of its own: `name: '...',`, the text with backslash escapes. Read by
    // hand: GCC 12's <regex> warns of itself at -O2 under the sanitizers.
    std::size_t at = 0;
    while ((at = table.find('\n', at)) != std::string::npos) {
        std::size_t i = table.find_first_not_of(" \t", at + 1);
        at += 1;
        if (i == std::string::npos) break;
        const std::size_t nameStart = i;
        while (i < table.size() && std::isalpha(static_cast<unsigned char>(table[i])) != 0) ++i;
        if (i == nameStart || table.compare(i, 3, ": '") != 0) continue;
        const std::string name = table.substr(nameStart, i - nameStart);
        i += 3;
        const std::size_t textStart = i;
        while (i < table.size() && table[i] != '\'' && table[i] != '\n') {
            i += (table[i] == '\\' && i + 1 < table.size()) ? std::size_t{2} : std::size_t{1};
        }
        if (table.compare(i, 2, "',") != 0) continue;
        if (name.ends_with("English")) continue;
        pot.add(unescapeScript(table.substr(textStart, i - textStart)),
                "the page's own words: " + name, page);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: text_template web/page.html > po/korvalantis.pot\n";
        return 2;
    }
    std::ifstream pageFile(argv[1]);  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    if (!pageFile) {
        std::cerr << "text_template: cannot read " << argv[1] << '\n';  // NOLINT
        return 1;
    }
    // Through a string stream: GCC 12 at -O2 under TSan takes istreambuf_iterator's buffer for
    // null.
    std::ostringstream read;
    read << pageFile.rdbuf();
    const std::string html = read.str();
    Template pot;
    addShell(pot);
    addScenes(pot);
    addTranscript(pot);
    addConsole(pot);
    addPage(pot, html);
    pot.write(std::cout);
    return std::cout.good() ? 0 : 1;
}
