#pragma once
// The social stand-in's made-up people: an id gets names, an e-mail address and a gender drawn
// from its digest, so the same id always becomes the same person.
#include <string>

#include "server/ServiceStore.h"

namespace service {

SocialIdentity generatedIdentity(const std::string& id);

}  // namespace service
