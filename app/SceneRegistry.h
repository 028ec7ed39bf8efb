#pragma once
// Where the scene classes are found by kind. Each scene class registers its `createScene` when it
// is built into the game; GameApp only ever creates scenes through here.
#include <functional>

#include "platform/scene/Scene.h"

enum SceneKind { kSplashScene = 1, kMainScene = 2, kLevelScene = 3, kGameScene = 4 };

using SceneFactory = std::function<platform::RefPtr<platform::Scene>()>;

class SceneRegistry {
public:
    // Registers the factory of scene `kind`; an empty factory removes it.
    static void registerScene(int kind, SceneFactory factory);
    // Registers the factory of the loading scene shown between two scenes.
    static void registerLoadingScene(SceneFactory factory);
    // Whether a factory is registered for scene `kind`.
    static bool isRegistered(int kind);
    // A new scene of `kind`, or nullptr when none is registered.
    static platform::RefPtr<platform::Scene> create(int kind);
    // A new loading scene, or nullptr when none is registered.
    static platform::RefPtr<platform::Scene> createLoading();
};
