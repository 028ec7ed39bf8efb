// Friends' requests and gifts: asking for a life or help, answering with one, and the poll that
// hands them over.
#include "app/JsonText.h"
#include "server/FormFields.h"
#include "server/GameService.h"
#include "server/MailAnswer.h"
#include "server/RequestValues.h"

namespace service {

// Turns each of the mailbox's four lists into an array through one local helper, keeping the order
// in which the store filled them. An entry names the sender of a message, not its receiver.
void putMail(Json::Value& answer, const Mailbox& mail) {
    auto list = [](const std::vector<MessageEntry>& entries) {
        // Created as an array, so that an empty list is sent as [] and not as null.
        Json::Value a(Json::arrayValue);
        for (const MessageEntry& m : entries) {
            Json::Value o(Json::objectValue);
            o["fuid"] = m.fuid;
            o["fname"] = m.fname;
            a.append(o);
        }
        return a;
    };
    answer["lrequests"] = list(mail.lifeRequests);
    answer["hrequests"] = list(mail.helpRequests);
    answer["lifes"] = list(mail.lives);
    answer["helps"] = list(mail.helps);
}

// The poll uses messages up: the store marks what it returns as delivered, so every check on the
// request has to come before takeMail(). Refusing a known player after it would lose the messages
// just taken.
ServiceAnswer GameService::getMessages(const FormFields& f) {
    const char* path = "getmessages.php";
    std::string missing = firstMissing(f, {"fuid", "hdata"});
    if (!missing.empty()) return refuse(path, 400, "missing field " + missing);
    if (!signatureHolds(f, {"fuid"}, true)) return refuse(path, 403, "bad signature");
    const std::string& fuid = f.get("fuid");
    if (!isPlayerId(fuid)) return refuse(path, 400, "bad fuid");
    bool known = false;
    Mailbox mail;
    // The return value only tells whether the storage worked, and `known` means something only if
    // it did. So a failure is answered with 503 first, and an id without a player with 404 after
    // it.
    if (!store_.takeMail(fuid, known, mail)) return refuse(path, 503, "storage unavailable");
    if (!known) return refuse(path, 404, "unknown player");
    Json::Value a(Json::objectValue);
    a["fuid"] = fuid;
    putMail(a, mail);
    return {200, "application/json", jsontext::write(a)};
}

// The two request endpoints differ in the path named by a refusal and in the kind, which also
// decides which of the sender's two waits the store opens.
ServiceAnswer GameService::sendLifeRequest(const FormFields& f) {
    return sendRequest(f, "sendliferequest.php", MessageKind::LifeRequest);
}
ServiceAnswer GameService::sendHelpRequest(const FormFields& f) {
    return sendRequest(f, "sendhelprequest.php", MessageKind::HelpRequest);
}
// Here the kind decides which request the gift can answer: a life answers a life request, help
// answers a help request.
ServiceAnswer GameService::sendLife(const FormFields& f) { return sendGift(f, "sendlife.php", MessageKind::Life); }
ServiceAnswer GameService::sendHelp(const FormFields& f) { return sendGift(f, "sendhelp.php", MessageKind::Help); }

// Stores one request for each listed friend. All fields are checked before the store is called, so
// a refused request leaves nothing behind.
ServiceAnswer GameService::sendRequest(const FormFields& f, const char* path, MessageKind kind) {
    std::string missing = firstMissing(f, {"fuid", "fname", "friends", "hdata"});
    if (!missing.empty()) return refuse(path, 400, "missing field " + missing);
    if (!signatureHolds(f, {"friends", "fuid", "fname"}, true)) return refuse(path, 403, "bad signature");
    MessageSend m;
    m.fuid = f.get("fuid");
    m.fname = f.get("fname");
    m.kind = kind;
    m.now = now();
    if (!isPlayerId(m.fuid)) return refuse(path, 400, "bad fuid");
    if (!isText(m.fname, kMaxNameLength)) return refuse(path, 400, "bad name");
    if (!parseIdList(f.get("friends"), m.to)) return refuse(path, 400, "bad friend list");
    bool known = false;
    int sent = 0;
    if (!store_.sendMessages(m, known, sent)) return refuse(path, 503, "storage unavailable");
    if (!known) return refuse(path, 404, "unknown player");
    Json::Value a(Json::objectValue);
    a["fuid"] = m.fuid;
    // The number of requests stored, which can be lower than the number of ids sent. Zero is still
    // a 200 here, whereas sendGift() turns it into a 409.
    a["sent"] = sent;
    return {200, "application/json", jsontext::write(a)};
}

// A gift has a single receiver, `tfuid`, and succeeds only when that player asked `fuid` for the
// same thing before. The store finds and uses up that request in the same call that stores the
// gift.
ServiceAnswer GameService::sendGift(const FormFields& f, const char* path, MessageKind kind) {
    std::string missing = firstMissing(f, {"fuid", "tfuid", "fname", "hdata"});
    if (!missing.empty()) return refuse(path, 400, "missing field " + missing);
    if (!signatureHolds(f, {"tfuid", "fuid", "fname"}, true)) return refuse(path, 403, "bad signature");
    MessageSend m;
    m.fuid = f.get("fuid");
    m.fname = f.get("fname");
    m.kind = kind;
    // The list always has one entry, which is why to[0] can be read below without a size check.
    m.to = {f.get("tfuid")};
    m.now = now();
    if (!isPlayerId(m.fuid) || !isPlayerId(m.to[0])) return refuse(path, 400, "bad fuid or tfuid");
    if (!isText(m.fname, kMaxNameLength)) return refuse(path, 400, "bad name");
    bool known = false;
    int sent = 0;
    if (!store_.sendMessages(m, known, sent)) return refuse(path, 503, "storage unavailable");
    if (!known) return refuse(path, 404, "unknown player");
    // Gifts only answer requests: one nobody asked for would give lives or gate helps for free.
    if (sent == 0) return refuse(path, 409, "no request to answer");
    Json::Value a(Json::objectValue);
    a["fuid"] = m.fuid;
    a["tfuid"] = m.to[0];
    return {200, "application/json", jsontext::write(a)};
}

// Grants gold once for liking and once for rating; the two are tracked separately. A repeated call
// is not refused: it gets a 200 with "error" 1 and "gold" 0.
ServiceAnswer GameService::likeRate(const FormFields& f) {
    const char* path = "likerate.php";
    std::string missing = firstMissing(f, {"hdata", "fuid", "type"});
    if (!missing.empty()) return refuse(path, 400, "missing field " + missing);
    if (!signatureHolds(f, {"fuid", "type"}, false)) return refuse(path, 403, "bad signature");
    const std::string& fuid = f.get("fuid");
    int type = 0;
    if (!isPlayerId(fuid)) return refuse(path, 400, "bad fuid");
    if (!parseInt(f.get("type"), 0, 1, type)) return refuse(path, 400, "bad type");
    // Type 1 is a like and type 0 a rating; the check above lets no other value through.
    const bool like = type == 1;
    const int reward = like ? settings_.likeReward : settings_.rateReward;
    bool known = false, granted = false;
    if (!store_.takeReward(fuid, like, reward, known, granted)) return refuse(path, 503, "storage unavailable");
    if (!known) return refuse(path, 404, "unknown player");
    // "gold" is what the reward adds; "error" 1 says it was taken before.
    Json::Value a(Json::objectValue);
    a["fuid"] = fuid;
    a["type"] = type;
    a["error"] = granted ? 0 : 1;
    a["gold"] = granted ? reward : 0;
    return {200, "application/json", jsontext::write(a)};
}

// Takes a message for support. It compares an access key from the settings instead of checking a
// signature, as the endpoints above do.
ServiceAnswer GameService::support(const FormFields& f) {
    const char* path = "support/api/soap/send.php";
    std::string missing = firstMissing(f, {"name", "email", "subject", "message", "user", "kdata"});
    if (!missing.empty()) return refuse(path, 400, "missing field " + missing);
    if (f.get("kdata") != settings_.supportKey) return refuse(path, 403, "bad access key");
    SupportMessage m{f.get("name"), f.get("email"), f.get("subject"), f.get("message"), f.get("user"), now()};
    // The name may be as long as two names of the greatest length joined by one character. The
    // message is checked for its size alone, not as text; the PostgreSQL store keeps it as raw
    // bytes for that reason.
    if (!isText(m.name, 2 * kMaxNameLength + 1) || !isText(m.email, kMaxEmailLength) || !isText(m.subject, 32) ||
        !isText(m.user, kMaxIdLength) || m.message.size() > kMaxSupportMessage)
        return refuse(path, 400, "bad field");
    if (!store_.storeSupportMessage(m)) return refuse(path, 503, "storage unavailable");
    Json::Value a(Json::objectValue);
    a["ok"] = 1;
    return {200, "application/json", jsontext::write(a)};
}

}  // namespace service
