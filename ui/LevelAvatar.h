#pragma once
// The picture of a player on the map and in the friends' lists: a guest (an id with a hyphen) gets
// one of the generated avatars, chosen by the id so that it never changes; anyone else shows the
// downloaded profile picture, or the placeholder while it is fetched. Every picture is scaled
// into the avatar box of the screen class.
#include <string>

#include "platform/scene/Sprite.h"

// The number n of "av<n>.png" for a guest id: 1 to 39.
int guestAvatarNumber(const std::string& id);

platform::RefPtr<platform::Sprite> levelAvatarPicture(const std::string& id);
