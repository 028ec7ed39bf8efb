#pragma once
// Box checks for layout tests: two boxes overlap, one lies inside another, a box as text.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/base/Geometry.h"

namespace kelvara::test {

inline std::string show(const platform::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)-(%.1f, %.1f)", r.getMinX(), r.getMinY(), r.getMaxX(), r.getMaxY());
    return text;
}

// Boxes that only touch do not overlap.
inline bool overlaps(const platform::Rect& a, const platform::Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 0.01f && h > 0.01f;
}

inline bool inside(const platform::Rect& inner, const platform::Rect& outer) {
    const float e = 0.01f;
    return inner.getMinX() >= outer.getMinX() - e && inner.getMaxX() <= outer.getMaxX() + e &&
           inner.getMinY() >= outer.getMinY() - e && inner.getMaxY() <= outer.getMaxY() + e;
}

}  // namespace kelvara::test
