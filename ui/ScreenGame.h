#pragma once
// The layout record of the game scene: where the board stands on the screen, its cell size and
// clipping, and the picture offsets of the board objects. The board window is laid out for the
// 8 × 8 cells the levels show, with room for the header and footer (beside the board in landscape,
// above and below it in portrait).
#include <array>

#include "ui/LayoutRecords.h"

// Where an object's pictures sit inside its cell, in board units from the cell's centre.
struct GAME_OBJECT_DEF {
    platform::Vec2 balloonOffset;         // normal balloons
    platform::Vec2 lineHorizontalOffset;  // horizontal rockets
    platform::Vec2 lineVerticalOffset;    // vertical rockets
    platform::Vec2 keyOffset;             // key balloons
    platform::Vec2 heliumOffset;          // helium balloons
    std::array<platform::Vec2, 20> bombOffset{};           // by code − 60
    std::array<platform::Vec2, 20> targetOverlayOffset{};  // the overlay's bottom centre, by code − 160
    std::array<float, 20> targetDirtyLift{};               // how far the overlay rises when it shakes, by code − 160
};

// The game scene's header: budget counter, score ring, score, stars, goals and the balancing run's
// counter. Positions are in the header layer's own space (its lower-left corner is its position on
// the screen).
struct GAME_HEADER_DEF {
    platform::Vec2 position;          // the header layer's resting place on the screen
    platform::Size size;              // the header layer's box; it slides out by this size
    platform::Vec2 picturePosition;   // centre of the header picture
    float pictureScale = 0;           // the header picture, the score plates and the stars
    platform::Vec2 ringPosition;      // score ring and its frame
    platform::Vec2 counterPosition;   // the two counter backgrounds
    float counterScale = 0;           // the ring, its frame and the counter backgrounds
    platform::Vec2 pointBgPosition;   // the plate behind the score
    DEF_BMP_LABEL scoreCaption;       // "Score:"
    DEF_BMP_LABEL scoreLabel;
    DEF_BMP_LABEL movesLabel;         // the counter label of a move level
    DEF_BMP_LABEL timeLabel;          // the counter label of a time level
    DEF_BMP_LABEL iterationLabel;     // the balancing run's "run/runs"
    std::array<platform::Vec2, 3> starPositions{};
    // Goal display: the n elements of a kind stand in a row centred on the kind's centre, element i
    // at centre - n * goalStep / 2 + i * goalStep.
    platform::Vec2 goalBgCentre, goalLabelCentre, goalIconCentre, goalTickCentre;
    platform::Vec2 goalStep;
    float goalScale = 0;              // each goal's plate and tick
    DEF_BMP_LABEL goalLabel;          // the label of an open goal
    DEF_BMP_LABEL goalMetLabel;       // the label of a met goal
    float goalIconScale = 0;
    platform::Vec2 targetPointPosition;  // the score level's plate and its label
    DEF_BMP_LABEL targetPointLabel;
};

// The flight of a collected object from its cell to its goal icon (scene space).
struct GAME_TARGET_FLIGHT_DEF {
    float startScale = 0;
    float baseScale = 0;
    float iconFactor = 0;  // the icon scale is iconFactor * baseScale
    platform::Vec2 controlPoint1, controlPoint2;
};

// The footer: its panel, the menu button and the three buttons behind it (effects, music, exit).
// Positions are in the footer layer's own space; buttons stand by their boxes' lower-left corners
// and scale about their middles.
struct GAME_FOOTER_DEF {
    platform::Vec2 position;          // the footer layer's resting place on the screen
    platform::Size size;              // the footer layer's box; it slides out by this size
    platform::Vec2 picturePosition;   // centre of "game_bottom.png"
    float pictureScale = 0;
    float pictureRotation = 0;        // the panel stands upright beside a landscape board
    DEF_BUTTON menuButton;
    // Effects, music and exit: where each stands while the menu is open, and out of sight.
    std::array<DEF_BUTTON, 3> menuButtons{};
    std::array<platform::Vec2, 3> menuRestPositions{};
    // The power-up bar: five slots in the menu's place after the menu button, and what takes a
    // footer button out of sight (beyond the edge the footer leaves by).
    std::array<DEF_BUTTON, 5> powerUpSlots{};
    platform::Vec2 awayOffset;
    // On a slot's picture, in its units: the badge and the stock caption on it.
    platform::Vec2 powerUpBadgePosition;
    DEF_BMP_LABEL powerUpCaption;
    // While a power-up waits for its cell: its large picture (centre), confirm and cancel.
    platform::Vec2 powerUpPicturePosition;
    float powerUpPictureScale = 0;
    DEF_BUTTON powerUpOk, powerUpCancel;
};

// The gold and life bar that takes the header's and footer's place when they leave. Positions
// of its children are in the bar's own space.
struct GAME_LIFEGOLD_DEF {
    platform::Vec2 openPosition, closedPosition;
    platform::Size size;
    platform::Vec2 lifePlatePosition, goldPlatePosition;  // centres of "life_count.png", "gold_count.png"
    float plateScale = 0;
    DEF_BUTTON lifePlus, goldPlus;
    DEF_BMP_LABEL timeLabel;  // the time to the next life
    DEF_BMP_LABEL goldLabel;
    DEF_BMP_LABEL lifeLabel;  // the lives, on the heart
};

struct GAME_DEF {
    platform::Size cellSize;        // one board cell, in board units
    platform::Vec2 boardOrigin;     // screen point of the visible window's lower-left corner
    float boardScale = 0;           // board units to screen units (the board's scale s)
    platform::Rect clipRegion;      // what the board shows, in board units from the window's lower-left corner
    platform::Vec2 endLineOffset;   // the end-line marker, from the lower-left corner of its cell
    platform::Vec2 backgroundPosition;  // centre of the background picture
    GAME_OBJECT_DEF objects;
    GAME_HEADER_DEF header;
    GAME_FOOTER_DEF footer;
    GAME_LIFEGOLD_DEF lifeGold;
    GAME_TARGET_FLIGHT_DEF flight;
    // The two rockets of a line effect, in screen units: how far each steps aside from the line
    // (normal and wide lines) and how far it then flies along it.
    float rocketOffset = 0;
    float rocketOffsetWide = 0;
    float rocketFlight = 0;
};

struct ScreenGame {
    static GAME_DEF GET_DEFINATION();
};

// The game scene's static copy of its record.
using GameLayout = LayoutCopy<GAME_DEF, &ScreenGame::GET_DEFINATION>;
