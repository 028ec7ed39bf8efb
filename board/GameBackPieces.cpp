// GameBack: which pictures make each background cell.
#include "board/GameBack.h"

// The parity of column plus row picks the checker picture, so neighbours along a row or column
// differ: cell (2, 3) sums to 5 and takes bbg2.png, cell (2, 4) sums to 6 and takes bbg1.png.
std::vector<BackPiece> GameBack::insidePieces(int i, int j) {
    return {{"cella.png", 0, false, 1}, {(i + j) % 2 == 0 ? "bbg1.png" : "bbg2.png", 0, false, 2}};
}

// Yields at most one piece for the four sides, then up to four corner pieces behind it in the
// list. With no bit set in either argument the result is empty.
std::vector<BackPiece> GameBack::outlinePieces(int sides, int corners) {
    std::vector<BackPiece> pieces;
    // The mask drops bits above the lowest four, so only the side flags decide the case.
    switch (sides & 15) {
        case 0: break;
        case kLeft: pieces.push_back({"celle.png", 0}); break;
        case kAbove: pieces.push_back({"celle.png", 90}); break;
        case kRight: pieces.push_back({"celle.png", 180}); break;
        case kBelow: pieces.push_back({"celle.png", -90}); break;
        case kLeft | kRight: pieces.push_back({"cellc.png", 0}); break;
        case kAbove | kBelow: pieces.push_back({"cellc.png", -90}); break;
        case kLeft | kBelow: pieces.push_back({"celld.png", 0}); break;
        case kLeft | kAbove: pieces.push_back({"celld.png", 90}); break;
        case kRight | kBelow: pieces.push_back({"celld.png", 0, true}); break;
        case kRight | kAbove: pieces.push_back({"celld.png", -90, true}); break;
        case kLeft | kBelow | kRight: pieces.push_back({"cellb.png", 0}); break;
        case kLeft | kAbove | kBelow: pieces.push_back({"cellb.png", 90}); break;
        case kLeft | kAbove | kRight: pieces.push_back({"cellb.png", 180}); break;
        case kAbove | kRight | kBelow: pieces.push_back({"cellb.png", -90}); break;
        default: pieces.push_back({"cella.png", 0}); break;  // all four: a plain cell without checkerboard
    }
    // An inside diagonal neighbour whose two sides next to it are outside shows as an inner corner.
    struct Diagonal {
        int corner, sidesOutside;
        float rotation;
    };
    const Diagonal diagonals[] = {{kUpperRight, kAbove | kRight, 0},
                                  {kLowerRight, kRight | kBelow, 90},
                                  {kLowerLeft, kBelow | kLeft, 180},
                                  {kUpperLeft, kLeft | kAbove, -90}};
    // With sides kLeft and corners kUpperRight | kLowerLeft, the upper right adds cellf.png at 0,
    // while the lower left is skipped because kLeft is set.
    for (const Diagonal& d : diagonals)
        if ((corners & d.corner) && !(sides & d.sidesOutside)) pieces.push_back({"cellf.png", d.rotation});
    return pieces;
}
