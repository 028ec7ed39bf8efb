/*
 * Builds the text of a level from a board drawn in characters. levelText gathers every member in a
 * map from name to finished JSON text, lets the picture's extra members replace them, and writes
 * the map as one object. The grids are made by calling back for each cell, with codeAt translating
 * the characters of the main one. A faulty picture is reported as a test failure, but a text is
 * still produced.
 */
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kelvara::test {

namespace {

// Both numbers are written as strings: {1, 25} becomes {"i":"1","p":"25"}. No entries give [].
std::string table(const std::vector<std::pair<int, int>>& entries) {
    std::ostringstream out;
    out << '[';
    for (size_t i = 0; i < entries.size(); ++i)
        out << (i ? "," : "") << "{\"i\":\"" << entries[i].first << "\",\"p\":\"" << entries[i].second << "\"}";
    out << ']';
    return out.str();
}

// Rows bottom-up, as level files list them.
template <class CellFn>
std::string grid(size_t rowCount, size_t width, CellFn cell) {
    std::ostringstream out;
    out << '[';
    for (size_t i = 0; i < rowCount; ++i) {
        // With 3 rows, i = 0 writes picture row 2, the bottom one, and i = 2 writes row 0.
        size_t y = rowCount - 1 - i;
        out << (i ? "," : "") << '[';
        for (size_t x = 0; x < width; ++x) out << (x ? "," : "") << cell(int(x), int(y));
        out << ']';
    }
    out << ']';
    return out.str();
}

// A cell outside the picture reads as a blank. This lets the optional pictures be empty or smaller
// than the board.
char charAt(const std::vector<std::string>& rows, int x, int y) {
    if (y < 0 || size_t(y) >= rows.size() || x < 0 || size_t(x) >= rows[size_t(y)].size()) return ' ';
    return rows[size_t(y)][size_t(x)];
}

}  // namespace

int BoardPicture::codeAt(int x, int y) const {
    char c = charAt(rows, x, y);
    // The legend is asked first, so a test can give even a digit, '.' or '#' another meaning.
    if (auto it = legend.find(c); it != legend.end()) return it->second;
    if (c >= '0' && c <= '9') return c - '0';
    if (c == '.') return 0;
    if (c == '#') return 999;
    // ADD_FAILURE marks the test as failed but does not stop it, so a hole is returned to finish
    // the text.
    ADD_FAILURE() << "board picture: no legend for '" << c << "' at (" << x << ", " << y << ")";
    return 999;
}

std::string BoardPicture::levelText() const {
    const size_t height = rows.size();
    // The first row sets the width for all grids; a picture without rows gives 0 by 0.
    const size_t width = height ? rows[0].size() : 0;
    for (const auto& r : rows)
        if (r.size() != width) ADD_FAILURE() << "board picture: rows of different widths";

    std::map<std::string, std::string> m = {
        {"totx", std::to_string(width)},     {"toty", std::to_string(height)},
        {"shwx", std::to_string(width)},     {"shwy", std::to_string(height)},
        {"gcminx", "0"},                     {"gcmaxx", std::to_string(width)},
        {"gcminy", "0"},                     {"gcmaxy", std::to_string(height)},
        {"spointx", "0"},                    {"spointy", std::to_string(height)},
        {"sftx", "0"},                       {"sfty", "0"},
        {"epointy", "0"},                    {"gcnt", std::to_string(gcnt)},
        {"countertype", std::to_string(countertype)}, {"leveltype", std::to_string(leveltype)},
        {"targetpoint", std::to_string(targetpoint)}, {"maxpoint", std::to_string(maxpoint)},
        {"genp", table(genp)},               {"botp", table(botp)},
        {"topp", table(topp)},               {"leftp", table(leftp)},
        {"rightp", table(rightp)},           {"collectobject", table(collect)},
    };
    m["lo"] = grid(height, width, [&](int x, int y) { return codeAt(x, y); });
    m["ex1"] = grid(height, width, [&](int x, int y) {
        char c = charAt(cases, x, y);
        return c == '1' ? 1 : c == '2' ? 2 : 0;
    });
    m["ex2"] = grid(height, width, [&](int x, int y) { return charAt(padlocks, x, y) == 'L' ? 1 : 0; });
    // Comes last so that a test's own members win over those above. The values go in unquoted, so
    // a JSON string must bring its own quotes.
    for (const auto& [k, v] : extra) m[k] = v;

    std::ostringstream out;
    out << '{';
    bool first = true;
    // The map is sorted by name, so equal pictures give equal texts.
    for (const auto& [k, v] : m) {
        out << (first ? "" : ",") << '"' << k << "\":" << v;
        first = false;
    }
    out << "}\n";
    return out.str();
}

}  // namespace kelvara::test
