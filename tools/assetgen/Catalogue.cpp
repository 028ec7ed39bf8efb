/*
 * Builds the single list of picture recipes by passing it through the art groups in a fixed order.
 */
#include "tools/assetgen/Picture.h"

#include "tools/assetgen/art/Art.h"

namespace assetgen {

Catalogue buildCatalogue() {
    Catalogue out;
    addBalloonArt(out);
    addObstacleArt(out);
    addEffectArt(out);
    addBoardArt(out);
    addHudArt(out);
    addPopupArt(out);
    addResultArt(out);
    addTitleArt(out);
    addMapArt(out);
    return out;
}

}  // namespace assetgen
