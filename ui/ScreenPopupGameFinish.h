#pragma once
// The layout record of the result popup: the motion values, the inset panel, then its children in
// the order the popup makes them (the close button, the five choices with their captions, the
// stars, the titles, the score, the broken heart with its "-1", the two backgrounds and the two
// sets of light rays), and where its confetti is thrown.
#include <array>

#include "ui/LayoutRecords.h"

struct PGAMEFINISH_DEF {
    float scale = 0;
    platform::Vec2 centreOffset, bounce1, bounce2, bounce3;
    platform::Vec2 areaPosition;  // the inset panel behind the stars
    DEF_BUTTON closeButton;
    DEF_BUTTON nextButton;
    DEF_BMP_LABEL nextCaption;
    DEF_BUTTON retryButton;
    DEF_BMP_LABEL retryCaption;
    DEF_BUTTON continueButton;
    DEF_BMP_LABEL continueCaption;
    DEF_BUTTON plusButton;             // "+5 Moves" and "+25 Time" stand at one place
    DEF_BMP_LABEL plusCaption;
    platform::Vec2 plusPicturePosition;  // centre of the plus picture on the button's pictures
    float plusPictureScale = 0;
    std::array<platform::Vec2, 3> starPositions{};  // the stars and their backgrounds
    DEF_BMP_LABEL titleLabel;      // success and continue
    DEF_BMP_LABEL failTitleLabel;  // failure
    DEF_BMP_LABEL scoreLabel;
    platform::Vec2 heartPosition;
    DEF_BMP_LABEL lifeLabel;  // "-1"
    platform::Vec2 completeBgPosition, failBgPosition;
    platform::Vec2 lightPosition, failLightPosition;
    platform::Vec2 confettiCentre;
    platform::Size confettiSpread;
};

struct ScreenPopupGameFinish {
    static PGAMEFINISH_DEF GET_DEFINATION();
};

using PopupGameFinishLayout = LayoutCopy<PGAMEFINISH_DEF, &ScreenPopupGameFinish::GET_DEFINATION>;
