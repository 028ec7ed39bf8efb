#pragma once
// The layout record of the buy-with-gold popup: the motion values, the inset panel, then its
// children in the order the popup makes them (the close button, the buy button with its caption,
// the pictures on its faces and the price, the title, the explanation, the video button, the item
// pictures with their light rays and pack badge, and the busy spinner).
#include "ui/LayoutRecords.h"

struct PBUYENTITY_DEF {
    float scale = 0;
    platform::Vec2 centreOffset, bounce1, bounce2, bounce3;
    platform::Vec2 areaPosition;  // the inset panel behind the explanation
    DEF_BUTTON closeButton;
    DEF_BUTTON buyButton;         // alone in the middle
    platform::Vec2 buyBesideVideo;  // where it stands when the video button shows too
    DEF_BMP_LABEL buyCaption;
    // On the buy button's faces, in face units: the life picture, the gold picture and the price.
    platform::Vec2 lifePicturePosition, goldPicturePosition;
    float facePictureScale = 0;
    DEF_BMP_LABEL priceLabel;
    DEF_BMP_LABEL titleLabel;
    DEF_BMP_LABEL explanationLabel;
    DEF_BUTTON videoButton;
    DEF_BMP_LABEL videoCaption;
    platform::Vec2 videoPicturePosition;  // on the video button's faces
    platform::Vec2 itemPosition;          // the item picture, the help lock and the rays
    float itemScale = 0;
    float raysScale = 0;
    platform::Vec2 badgePosition;  // the pack badge beside the item picture
    float badgeScale = 0;
    DEF_BMP_LABEL badgeLabel;      // "+3", in badge units
    platform::Vec2 spinnerPosition;
};

struct ScreenPopupBuyEntity {
    static PBUYENTITY_DEF GET_DEFINATION();
};

using PopupBuyEntityLayout = LayoutCopy<PBUYENTITY_DEF, &ScreenPopupBuyEntity::GET_DEFINATION>;
