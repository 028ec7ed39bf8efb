// The service's side: form decoding, the value checks and every endpoint over a SQLite store in a
// temporary folder. The first byte picks the endpoint (or the profile picture); with bit 7 of the
// second byte clear a body that decodes and carries no "hdata" (or support "kdata") gets the right
// one appended, so the handlers past the signature check are reached too. The rest is the body.
// Every answer is a JSON object; a refusal names its error and carries no member the game reads.
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/Global.h"
#include "app/JsonText.h"
#include "server/FormFields.h"
#include "server/GameService.h"
#include "server/RequestValues.h"
#include "server/Signature.h"
#include "server/SqliteServiceStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

struct Endpoint {
    const char* path;
    std::vector<std::string> signedNames;  // empty: not signed with "hdata"
    bool framed;
};

const std::vector<Endpoint>& endpoints() {
    static const std::vector<Endpoint> list = {
        {"config.php", {}, true},
        {"users.php", {"fuid"}, true},
        {"userscores.php", {"fuid", "friends", "scores", "level", "stars"}, true},
        {"getscores.php", {"friends", "level"}, true},
        {"getmessages.php", {"fuid"}, true},
        {"sendliferequest.php", {"friends", "fuid", "fname"}, true},
        {"sendhelprequest.php", {"friends", "fuid", "fname"}, true},
        {"sendlife.php", {"tfuid", "fuid", "fname"}, true},
        {"sendhelp.php", {"tfuid", "fuid", "fname"}, true},
        {"likerate.php", {"fuid", "type"}, false},
        {"support/api/soap/send.php", {}, true},
        {"buyentity.php", {"fuid", "mode", "gold", "level"}, true},
        {"powerups.php", {"fuid", "mode", "level"}, true},
        {"social/login", {}, true},
        {"no-such-endpoint.php", {}, true},
    };
    return list;
}

struct Service {
    std::string folder;
    service::ServiceSettings settings;
    std::unique_ptr<service::SqliteServiceStore> store;
    std::unique_ptr<service::GameService> service;
    int64_t clock = 1'700'000'000;
    ~Service() {
        service.reset();
        store.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

Service& running() {
    static Service s;
    static const bool ready = [] {
        fuzz::quietLog();
        std::string pattern = (fs::temp_directory_path() / "kelvara-fuzz-service-XXXXXX").string();
        FUZZ_CHECK(mkdtemp(pattern.data()));
        s.folder = pattern;
        std::string error;
        FUZZ_CHECK(service::ServiceSettings::load(KELVARA_SOURCE_DIR "/content/service.json", s.settings, error));
        s.store = service::SqliteServiceStore::open(s.folder + "/service.db", error);
        FUZZ_CHECK(s.store);
        // Time moves on a minute per request, so the waits between requests to a friend run out too.
        s.service = std::make_unique<service::GameService>(s.settings, *s.store, [] { return s.clock += 60; });
        s.service->setPublicUrl("http://127.0.0.1:9/");
        return true;
    }();
    (void)ready;
    return s;
}

// The game's encoder and the service's decoder are inverses.
void checkFormCoding(const std::string& text) {
    std::string decoded;
    if (service::formDecode(text, decoded) && decoded.find('\0') == std::string::npos) {
        std::string back;
        FUZZ_CHECK(service::formDecode(Global::urlEncode(decoded.c_str()), back) && back == decoded);
    }
    const std::string plain = text.substr(0, text.find('\0'));
    FUZZ_CHECK(service::formDecode(Global::urlEncode(plain.c_str()), decoded) && decoded == plain);
}

// The value checks on a text, and what they promise about what passes.
void checkValues(const std::string& v) {
    if (service::isPlayerId(v)) FUZZ_CHECK(!v.empty() && v.size() <= service::kMaxIdLength);
    if (service::isSocialId(v)) FUZZ_CHECK(service::isPlayerId(v) && v.find('-') == std::string::npos);
    if (service::isText(v, 64)) FUZZ_CHECK(v.size() <= 64);
    int n = 0;
    if (service::parseInt(v, -1000, 1000, n)) FUZZ_CHECK(n >= -1000 && n <= 1000 && std::to_string(n) == v);
    std::vector<std::string> ids;
    if (service::parseIdList(v, ids)) {
        FUZZ_CHECK(ids.size() <= service::kMaxIdList);
        for (const std::string& id : ids) FUZZ_CHECK(service::isPlayerId(id));
    }
    std::vector<service::ScoreEntry> scores;
    if (service::parseScoreList(v, scores)) FUZZ_CHECK(scores.size() <= service::kMaxScoreList);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    Service& s = running();
    const std::vector<Endpoint>& list = endpoints();
    std::string body = fuzz::text(data + 2, size - 2);
    checkFormCoding(body);

    if (data[0] % (list.size() + 1) == list.size()) {
        // The profile picture: the id, then after a blank the size type.
        const size_t blank = body.find(' ');
        service::ServiceAnswer a = s.service->picture(body.substr(0, blank), blank == std::string::npos ? "" : body.substr(blank + 1));
        FUZZ_CHECK(a.status != 200 || (a.contentType == "image/png" && !a.body.empty()));
        return 0;
    }
    const Endpoint& endpoint = list[data[0] % (list.size() + 1)];
    service::FormFields fields;
    if (fields.parse(body)) {
        for (const char* name : {"fuid", "tfuid", "friends", "scores", "level", "id", "fname"}) checkValues(fields.get(name));
        if (!(data[1] & 0x80)) {
            if (!endpoint.signedNames.empty() && !fields.has("hdata")) {
                std::string text;
                for (const std::string& n : endpoint.signedNames) text += fields.get(n);
                body += (body.empty() ? "hdata=" : "&hdata=") +
                        (endpoint.framed ? service::framedSignature(s.settings.signingSalt, {text})
                                         : service::openSignature(s.settings.signingSalt, {text}));
            } else if (std::string(endpoint.path) == "support/api/soap/send.php" && !fields.has("kdata")) {
                body += (body.empty() ? "kdata=" : "&kdata=") + Global::urlEncode(s.settings.supportKey.c_str());
            }
        }
    } else {
        checkValues(body);
    }

    const service::ServiceAnswer answer = s.service->post(endpoint.path, body);
    FUZZ_CHECK(answer.contentType == "application/json");
    Json::Value a;
    FUZZ_CHECK(jsontext::parse(answer.body, a) && a.isObject());
    if (answer.status != 200) {
        FUZZ_CHECK(a.isMember("error"));
        for (const char* member : {"fuid", "host", "id", "scores"}) FUZZ_CHECK(!a.isMember(member));
    }
    return 0;
}
