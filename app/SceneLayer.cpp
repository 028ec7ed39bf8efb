/*
 * On destruction, currentLayer is cleared only if it still names this layer, not a successor.
 */
#include "app/SceneLayer.h"

#include "app/GameApp.h"

SceneLayer::~SceneLayer() {
    if (GameApp* app = GameApp::getInstance(); app && app->currentLayer == this) app->currentLayer = nullptr;
}
