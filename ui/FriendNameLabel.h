#pragma once
// A friend's name in a list row: one line in the system font "Arial", centred in its box. A name
// too wide for the box is set smaller, down to half the size, and beyond that cut short with "...".
#include <string>

#include "platform/scene/Label.h"

platform::RefPtr<platform::Label> makeFriendName(const std::string& name, float fontSize, platform::Size box,
                                                 platform::Color4B colour);
