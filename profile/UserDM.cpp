#include "profile/UserDM.h"

#include "app/GameClock.h"
#include "app/Global.h"

void UserDM::setTimeStampDefault() { timeStamp = int(gameNow() + Global::getTimeCount() - 1); }

// The time stamp moves by one period from where it is, whatever the clock says now.
void UserDM::setTimeStampAdd() { timeStamp = timeStamp + Global::getTimeCount() - 1; }

int UserDM::getTimeStamp() { return timeStamp; }

void UserDM::setTimeStampDirect(int t) { timeStamp = t; }

long UserDM::getRequestTime() { return requestTime; }

void UserDM::setRequestTime(long t) { requestTime = int(t); }
