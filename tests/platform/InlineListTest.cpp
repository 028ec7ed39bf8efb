// The inline list: its first elements inside it, the rest in a block of their own, and back inside
// when it is cut short; every element is made and destroyed once.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/action/InlineList.h"

using platform::InlineList;

namespace {

// An element that counts the live ones, so that a lost or twice-destroyed element shows.
struct Counted {
    static inline int live = 0;
    int value = 0;
    bool moved = false;
    explicit Counted(int v) : value(v) { ++live; }
    Counted(Counted&& o) noexcept : value(o.value) {
        o.moved = true;
        ++live;
    }
    Counted& operator=(Counted&&) = delete;
    ~Counted() { --live; }
};

using List = InlineList<Counted, 2>;

std::vector<int> valuesOf(const List& list) {
    std::vector<int> values;
    for (const Counted& c : list) {
        EXPECT_FALSE(c.moved) << "a moved-from element is still listed";
        values.push_back(c.value);
    }
    return values;
}

std::vector<int> upTo(int n) {
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(i * 10);
    return values;
}

void fill(List& list, int n) {
    for (int i = 0; i < n; ++i) list.push_back(Counted(i * 10));
}

}  // namespace

TEST(InlineList, KeepsItsElementsInOrderInsideAndPast) {
    const struct {
        int pushed, kept;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {3, 3}, {5, 1}, {9, 4}, {9, 9}};
    for (const auto& c : cases) {
        {
            List list;
            fill(list, c.pushed);
            EXPECT_EQ(valuesOf(list), upTo(c.pushed)) << c.pushed;
            EXPECT_EQ(list.spilled(), c.pushed > 2) << c.pushed;
            list.truncate(size_t(c.kept));
            EXPECT_EQ(valuesOf(list), upTo(c.kept)) << c.pushed << " cut to " << c.kept;
            EXPECT_EQ(list.spilled(), c.kept > 2) << c.pushed << " cut to " << c.kept;
            EXPECT_EQ(Counted::live, c.kept);
            // Grows again from where it was cut.
            list.push_back(Counted(-1));
            std::vector<int> expected = upTo(c.kept);
            expected.push_back(-1);
            EXPECT_EQ(valuesOf(list), expected);
            EXPECT_EQ(list.back().value, -1);
        }
        EXPECT_EQ(Counted::live, 0) << c.pushed;
    }
}

TEST(InlineList, AMoveTakesTheElementsAndLeavesTheSourceEmpty) {
    for (int n : {0, 1, 2, 3, 6}) {
        {
            List from;
            fill(from, n);
            List to(std::move(from));
            EXPECT_TRUE(from.empty());
            EXPECT_FALSE(from.spilled());
            EXPECT_EQ(valuesOf(to), upTo(n)) << n;
            // The emptied list serves again, and assigning over a full list drops what it held.
            fill(from, 3);
            List other;
            fill(other, n);
            other = std::move(from);
            EXPECT_EQ(valuesOf(other), upTo(3)) << n;
            EXPECT_TRUE(from.empty());
            EXPECT_EQ(Counted::live, n + 3) << n;
        }
        EXPECT_EQ(Counted::live, 0) << n;
    }
}
