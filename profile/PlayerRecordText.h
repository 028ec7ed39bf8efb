#pragma once
// The stored player record as text, written member by member: the same bytes the game's JSON
// writer makes of the record's tree, without building the tree at every save.
#include <string>

#include "profile/UserDM.h"

// {"extrastep":..,"extratime":..,"fname":..,"fuid":..,"gender":..,"gold":..,"level":..,"life":..,
// "lname":..,"mail":..,"name":..[,"times":..]} and a line feed.
std::string playerRecordText(UserDM& user, bool withTimes);
