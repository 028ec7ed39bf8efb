#pragma once
// The layout record of the start banner: the motion values, the inset panel, then its children in
// the order the banner makes them (the goal-row plate, the title, the goal sentence, the garland)
// and the goal row: a goal's picture stands by its left edge at the start of its slot, its count
// beside it.
#include "ui/LayoutRecords.h"

struct PGAMESTART_DEF {
    float scale = 0;
    platform::Vec2 centreOffset, bounce1, bounce2, bounce3;
    platform::Vec2 areaPosition;    // the inset panel's lower-left corner
    platform::Vec2 backPosition;    // centre of "popup_target_back.png"
    DEF_BMP_LABEL titleLabel;       // "Targets"
    DEF_BMP_LABEL sentenceLabel;    // the goal in words
    platform::Vec2 garlandPosition; // centre of "popup_target_t1.png"
    platform::Vec2 rowCentre;       // middle of the goal row
    float rowStep = 0;              // width of one goal's slot
    float goalScale = 0;
    DEF_BMP_LABEL goalLabel;        // its position is the offset from the goal picture's place
    platform::Vec2 pointPosition;   // the score level's plate "header_target_point_bgl.png"
    DEF_BMP_LABEL pointLabel;
};

struct ScreenPopupGameStart {
    static PGAMESTART_DEF GET_DEFINATION();
};

using PopupGameStartLayout = LayoutCopy<PGAMESTART_DEF, &ScreenPopupGameStart::GET_DEFINATION>;
