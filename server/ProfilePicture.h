#pragma once
// The social stand-in's profile pictures: a PNG drawn for an id, the same bytes for the same id
// and size every time.
#include <string>

namespace service {

// Side in pixels of the size type ("square" 50, "normal" 100); 0 for an unknown type.
int pictureSide(const std::string& type);
// The PNG of `id` at `side` pixels; empty when drawing fails.
std::string drawProfilePicture(const std::string& id, int side);

}  // namespace service
