#pragma once
// The families of pictures; each adds its pictures to the catalogue.
#include "tools/assetgen/Picture.h"

namespace assetgen {

void addBalloonArt(Catalogue& out);
void addObstacleArt(Catalogue& out);
void addEffectArt(Catalogue& out);
void addBoardArt(Catalogue& out);
void addHudArt(Catalogue& out);
void addPopupArt(Catalogue& out);
void addResultArt(Catalogue& out);
void addTitleArt(Catalogue& out);
void addMapArt(Catalogue& out);

}  // namespace assetgen
