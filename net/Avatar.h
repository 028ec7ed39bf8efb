#pragma once
// The picture shown for a friend in every list: a guest (an id with a hyphen) gets one of the 39
// generated avatars, chosen by its id; a social player the cached profile picture, or the
// placeholder while the picture is fetched.
#include <string>

#include "platform/scene/Sprite.h"

namespace net {

// 1 to 39: the generated avatar of a guest id.
int generatedAvatarNumber(const std::string& id);
// A new sprite for `id`, sized to the avatar box of the screen class. May start a download.
platform::RefPtr<platform::Sprite> friendAvatar(const std::string& id);

}  // namespace net
