// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "language/Translation.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace language {

std::string_view Translation::operator()(std::string_view finnish) const {
    // An empty text skips the lookup: the template keeps its header under the empty msgid.
    if (catalogue_ == nullptr || finnish.empty()) return finnish;
    return catalogue_->find(finnish).value_or(finnish);
}

std::vector<std::string_view> Translation::lines(std::span<const std::string_view> finnish) const {
    // A single line stays one row even if its translation holds a line end; no lines give no rows.
    if (catalogue_ == nullptr || finnish.size() < 2) {
        std::vector<std::string_view> same;
        same.reserve(finnish.size());
        for (const std::string_view line : finnish) same.push_back((*this)(line));
        return same;
    }
    const std::string key = passageKey(finnish);
    if (const auto translated = catalogue_->find(key)) return splitLines(*translated);
    return {finnish.begin(), finnish.end()};
}

std::string passageKey(std::span<const std::string_view> lines) {
    std::string key;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Only between lines, so "a", "", "b" gives "a\n\nb". The template's msgids are joined
        // here too, and lookups must match them.
        if (i != 0) key += '\n';
        key += lines[i];
    }
    return key;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t end = text.find('\n');
        // The rows are views into the caller's characters and must not outlive them. "a\n" gives
        // "a" and "", an empty text one empty row.
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + 1);
    }
}

}  // namespace language
