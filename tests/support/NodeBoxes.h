#pragma once
// Boxes of nodes for layout tests: a box of a node's own space on the screen, a node's content box
// there, what the letters of a label cover, and a check that named boxes keep apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Label.h"
#include "platform/scene/Node.h"
#include "tests/support/BoxChecks.h"

namespace kelvara::test {

// A box of a node's own space on the screen.
inline platform::Rect onScreen(const platform::Node* n, const platform::Rect& local) {
    const platform::Vec2 a = n->convertToWorldSpace(local.origin);
    const platform::Vec2 b = n->convertToWorldSpace(platform::Vec2(local.getMaxX(), local.getMaxY()));
    return platform::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

inline platform::Rect box(const platform::Node* n) {
    return onScreen(n, platform::Rect(platform::Vec2(), n->getContentSize()));
}

// What the letters of a label cover, in its own space, or an empty box without letters.
inline platform::Rect letters(const platform::Label& label) {
    platform::Rect out;
    bool any = false;
    for (const platform::PlacedGlyph& g : label.getGlyphs()) {
        const platform::Rect r(g.position.x, g.position.y, g.metrics.width, g.metrics.height);
        out = any ? out.unionWithRect(r) : r;
        any = true;
    }
    return out;
}

// No two of the named boxes overlap.
inline void expectApart(const std::vector<std::pair<std::string, platform::Rect>>& parts) {
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlaps(parts[i].second, parts[j].second))
                << parts[i].first << " " << show(parts[i].second) << " and " << parts[j].first << " "
                << show(parts[j].second);
}

}  // namespace kelvara::test
