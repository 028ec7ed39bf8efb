#include "profile/UserDM.h"

#include <algorithm>
#include <climits>

#include "app/GameClock.h"
#include "app/Global.h"

namespace {
// A stored time stamp can be edited by hand up to the limits of int: later times stop there.
int saturatedTime(long t) { return int(std::clamp<long>(t, INT_MIN, INT_MAX)); }
}  // namespace

void UserDM::setTimeStampDefault() { timeStamp = saturatedTime(gameNow() + Global::getTimeCount() - 1); }

// The time stamp moves by one period from where it is, whatever the clock says now.
void UserDM::setTimeStampAdd() { timeStamp = saturatedTime(long(timeStamp) + Global::getTimeCount() - 1); }

int UserDM::getTimeStamp() { return timeStamp; }

void UserDM::setTimeStampDirect(int t) { timeStamp = t; }

long UserDM::getRequestTime() { return requestTime; }

void UserDM::setRequestTime(long t) { requestTime = int(t); }
