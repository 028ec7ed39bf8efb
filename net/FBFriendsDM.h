#pragma once
// A friend on the social network, from the friend list of the social login.
#include <json/json.h>

#include <string>

class FBFriendsDM {
public:
    virtual ~FBFriendsDM() = default;
    // Reads "id", "name", "lastname" and "installed"; what is missing reads as "" or false.
    virtual void deserialize(const Json::Value& value);

    std::string id;
    std::string name;
    std::string lastname;
    bool installed = false;
};
