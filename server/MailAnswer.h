#pragma once
// The four message lists of an answer, as users.php and getmessages.php both send them.
#include <json/json.h>

#include "server/ServiceStore.h"

namespace service {

// Sets "lrequests", "hrequests", "lifes" and "helps" of `answer`, each an array of {"fname","fuid"}.
void putMail(Json::Value& answer, const Mailbox& mail);

}  // namespace service
