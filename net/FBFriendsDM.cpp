/*
 * Fills a friend record from the four named members of a JSON value through the jsontext readers.
 */
#include "net/FBFriendsDM.h"

#include "app/JsonText.h"

void FBFriendsDM::deserialize(const Json::Value& value) {
    id = jsontext::stringMember(value, "id");
    name = jsontext::stringMember(value, "name");
    lastname = jsontext::stringMember(value, "lastname");
    installed = jsontext::boolMember(value, "installed");
}
