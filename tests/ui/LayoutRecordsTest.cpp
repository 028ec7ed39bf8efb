#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "ui/ScreenGlobal.h"
#include "ui/ScreenPopupBase.h"

using platform::Size;

namespace {

// An application that is not started: the producers only read its screen type and scale.
struct Screen {
    GameApp app;
    Screen(int type, float scale) {
        app.screenType = type;
        app.scaleFactor = scale;
    }
};

using PopupBaseLayout = LayoutCopy<PBASE_DEF, &ScreenPopupBase::GET_DEFINATION>;

}  // namespace

TEST(LayoutRecords, PopupBaseValuesScaleWithTheFactorForEveryType) {
    for (int type = 0; type <= 13; ++type) {
        float s = type <= 3 ? 0.5f : 1.0f;
        Screen screen(type, s);
        PBASE_DEF def = ScreenPopupBase::GET_DEFINATION();
        EXPECT_EQ(def.areaOffsetX, 0.f) << type;
        EXPECT_EQ(def.areaOffsetY, -20 * s) << type;
        EXPECT_EQ(def.headerDropA, 75 * s) << type;
        EXPECT_EQ(def.headerDropB, 14 * s) << type;
    }
}

TEST(LayoutRecords, TypesWithoutValuesGiveTheZeroRecord) {
    for (int type : {14, 15, 99, -1}) {
        Screen screen(type, 1.0f);
        PBASE_DEF def = ScreenPopupBase::GET_DEFINATION();
        EXPECT_EQ(def.areaOffsetY, 0.f) << type;
        EXPECT_EQ(def.headerDropA, 0.f) << type;
        EXPECT_EQ(def.headerDropB, 0.f) << type;
        EXPECT_EQ(ScreenGlobal::GLOBAL_SIZE_PICTURE(), Size(0, 0)) << type;
        EXPECT_EQ(ScreenGlobal::GLOBAL_TYPE_PICTURE(), "large") << type;
    }
}

TEST(LayoutRecords, PictureSizesBySizeClass) {
    struct Case {
        int type;
        float side;
        const char* word;
    } cases[] = {{0, 36, "square"}, {3, 36, "square"}, {4, 70, "normal"}, {5, 70, "normal"}, {13, 70, "normal"}};
    for (const Case& c : cases) {
        Screen screen(c.type, c.type <= 3 ? 0.5f : 1.0f);
        EXPECT_EQ(ScreenGlobal::GLOBAL_SIZE_PICTURE(), Size(c.side, c.side)) << c.type;
        EXPECT_EQ(ScreenGlobal::GLOBAL_TYPE_PICTURE(), c.word) << c.type;
    }
}

// A class reads its one static copy; the copy changes only when the class reloads it (at init
// and on a window change), and then follows the new screen class by the factor.
TEST(LayoutRecords, StaticCopyFollowsTheScreenOnReload) {
    Screen large(4, 1.0f);
    PopupBaseLayout::reload();
    EXPECT_EQ(PopupBaseLayout::get().headerDropA, 75.f);
    large.app.screenType = 2;
    large.app.scaleFactor = 0.5f;
    EXPECT_EQ(PopupBaseLayout::get().headerDropA, 75.f);
    PopupBaseLayout::reload();
    EXPECT_EQ(PopupBaseLayout::get().headerDropA, 37.5f);
    EXPECT_EQ(PopupBaseLayout::get().areaOffsetY, -10.f);
    EXPECT_EQ(PopupBaseLayout::get().headerDropB, 7.f);
}

// A reload keeps the copy only for the very screen it was made for: another factor of the same
// type, or another type of the same factor, makes it again.
TEST(LayoutRecords, ReloadRemakesTheCopyForAnyOtherTypeOrFactor) {
    Screen screen(4, 1.0f);
    PopupBaseLayout::reload();
    EXPECT_EQ(PopupBaseLayout::get().headerDropA, 75.f);
    screen.app.scaleFactor = 0.5f;
    PopupBaseLayout::reload();
    EXPECT_EQ(PopupBaseLayout::get().headerDropA, 37.5f);
    screen.app.scaleFactor = 1.0f;
    PopupBaseLayout::reload();
    EXPECT_EQ(PopupBaseLayout::get().headerDropA, 75.f);
    screen.app.screenType = 20;  // no values for it
    PopupBaseLayout::reload();
    EXPECT_EQ(PopupBaseLayout::get().headerDropA, 0.f);
    screen.app.screenType = 4;
    PopupBaseLayout::reload();
    EXPECT_EQ(PopupBaseLayout::get().headerDropA, 75.f);
}
