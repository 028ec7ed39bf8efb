#pragma once
// The layer (tag 0) of every scene the application shows: the receiver of the events GameApp
// hands to the current scene. Each hook does nothing here; the scene classes override the ones
// they answer. GameApp calls them only through a one-shot action, never inside its own caller.
#include "platform/scene/Scene.h"

class SceneLayer : public platform::Layer {
public:
    // The application stops naming a layer that goes: an answer arriving later finds no layer
    // rather than a dead one.
    ~SceneLayer() override;

    // Relayout after the window turned to the other orientation.
    virtual void screenSizeChanged() {}
    // The host's back key.
    virtual void pressBackSimulate() {}
    virtual void FBLoginSuccess() {}
    virtual void FBLoginFailed() {}
    virtual void FBImageLoaded(const char* /*id*/) {}
    // A rewarded video ended (watched or closed).
    virtual void GiveLifeVideo() {}
    virtual void GetUsersComplate(bool /*ok*/) {}
    virtual void httpNewUserAndLoginReconnect() {}
    virtual void onhttpgetMessages() {}
    virtual void refreshScene() {}
    virtual void RefreshGold(bool /*animated*/) {}
    virtual void RefreshLife() {}
};
