#pragma once
// One message from a friend: a request or a gift of a life or of help.
#include <string>

class MessagesDM {
public:
    virtual ~MessagesDM() = default;
    std::string fuid;
    std::string fname;
    int kind = 0;
};
