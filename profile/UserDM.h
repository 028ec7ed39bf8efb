#pragma once
// The player record: who plays, how far they are, their gold, lives and extras. GameApp owns the
// one instance; the stored form is written and read by GameApp::saveUserData/loadUserData.
#include <array>
#include <string>

class UserDM {
public:
    static constexpr int kPowerUpCount = 7;

    virtual ~UserDM() = default;

    // Lives full again one period (less a second) from now.
    virtual void setTimeStampDefault();
    // One more period (less a second) until the lives are full; the latest time an int holds is
    // as far as it goes.
    virtual void setTimeStampAdd();
    virtual int getTimeStamp();
    virtual void setTimeStampDirect(int t);
    virtual long getRequestTime();
    virtual void setRequestTime(long t);

    std::string fuid;         // player id: a generated id for the guest, the social id otherwise
    std::string fname;        // first name
    std::string lname;        // last name
    std::string name;         // full name
    std::string socialValue;  // the first value of a social login; not stored
    std::string mail;
    std::string gender;
    int userType = 0;  // 0 guest, 1 social
    int level = 0;     // highest level open
    int gold = 0;
    int life = 0;       // 0 to 5
    int timeStamp = 0;  // when the lives are full again (seconds since the epoch); 0 while full
    std::array<int, kPowerUpCount> powerUps{};  // owned power-ups, from the server only
    int extraStep = 0;                          // extra-move packs
    int extraTime = 0;                          // extra-time packs
    int requestTime = 0;                        // the server's "requesttime"; kept, not used
};
