#pragma once
// The layout record of the friends' scores panel: its motion, the table and title on its
// background, and the pictures and labels of one row. Landscape shows a tall panel left of the
// level popup with rows one under the other; portrait a wide panel under it with rows side by side.
#include "ui/LayoutRecords.h"

struct PSUBSCORE_DEF {
    float scale = 0;   // the largest scale; the panel shrinks to fit the room beside the level popup
    bool landscape = false;
    int variant = 0;   // background: 0 the tall one, 1 the wide one
    float gap = 0;     // between the panel, the level popup and the screen's edges
    float topReserve = 0;  // the band along the top edge the panel leaves free
    platform::Vec2 bounce1, bounce2, bounce3;  // overshoots along the slide
    platform::Vec2 tablePosition;
    platform::Size tableSize;
    platform::Size cellSize;
    DEF_BMP_LABEL titleLabel;
    platform::Vec2 spinnerPosition;
    // One row, in the cell's units.
    DEF_BMP_LABEL rankLabel;
    DEF_BMP_LABEL ownRankLabel;
    platform::Vec2 avatarPosition;  // centre of the avatar and its frame
    platform::Vec2 namePosition;    // centre of the name, in the system font
    platform::Size nameBox;
    float nameFontSize = 0;
    platform::Vec2 scorePlatePosition;
    float scorePlateScale = 0;
    DEF_BMP_LABEL scoreLabel;
    DEF_BMP_LABEL ownScoreLabel;
};

struct ScreenPopupSubScore {
    static PSUBSCORE_DEF GET_DEFINATION();
};

using PopupSubScoreLayout = LayoutCopy<PSUBSCORE_DEF, &ScreenPopupSubScore::GET_DEFINATION>;
