// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace bench {

// Mean and nearest-rank percentiles of a set of figures.
struct Summary {
    std::size_t count = 0;
    double mean = 0;
    double min = 0;
    double p50 = 0;
    double p99 = 0;
    double max = 0;
};

// Expects ascending values and p from 0 to 1. Adding 0.5 rounds to the nearest index: for 20
// values, p50 gives 0.5 * 19 + 0.5 = 10, the eleventh smallest, and p99 gives 19.31, cut to 19,
// the maximum.
inline double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const auto rank = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(rank, sorted.size() - 1)];
}

// Takes a copy, so sorting leaves the caller's order alone. No values give a summary of zeros.
inline Summary summarise(std::vector<double> values) {
    Summary s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    s.count = values.size();
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(s.count);
    s.min = values.front();
    s.p50 = percentile(values, 0.5);
    s.p99 = percentile(values, 0.99);
    s.max = values.back();
    return s;
}

}  // namespace bench
