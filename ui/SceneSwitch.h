#pragma once
// Leaving a scene from one of its popups: through the loading scene to scene `kind` (SceneKind).
// A kind this build has no scene for is not switched to; the game stays where it is and says so
// in the log, once per kind. False when nothing was switched.
bool switchToScene(int kind);
