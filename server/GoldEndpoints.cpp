// buyentity.php and powerups.php: spending gold, and using a power-up from the stock. The service
// keeps the balance and the stock; the device only shows them.
#include "app/JsonText.h"
#include "server/FormFields.h"
#include "server/GameService.h"
#include "server/RequestValues.h"

namespace service {

namespace {

constexpr int kMaxExtensions = 100;  // far beyond what the moves and seconds limits allow

Json::Value walletAnswer(const std::string& fuid, int mode, const Wallet& w) {
    Json::Value a(Json::objectValue);
    a["fuid"] = fuid;
    a["mode"] = mode;
    a["gold"] = w.gold;
    for (int i = 0; i < 7; ++i) a["pow" + std::to_string(i + 1)] = w.powerUps[i];
    return a;
}

}  // namespace

bool GameService::isPrice(int mode, int price) const {
    if (mode == 10 || mode == 11) {
        // The n-th extension of an attempt costs n times the unit, on the map or in a level.
        for (int unit : settings_.extensionPrice)
            if (unit > 0 && price % unit == 0 && price / unit >= 1 && price / unit <= kMaxExtensions) return true;
        return false;
    }
    auto it = settings_.prices.find(mode);
    return it != settings_.prices.end() && (price == it->second[0] || price == it->second[1]);
}

ServiceAnswer GameService::buyEntity(const FormFields& f) {
    const char* path = "buyentity.php";
    std::string missing = firstMissing(f, {"fuid", "mode", "gold", "level", "hdata"});
    if (!missing.empty()) return refuse(path, 400, "missing field " + missing);
    if (!signatureHolds(f, {"fuid", "mode", "gold", "level"}, true)) return refuse(path, 403, "bad signature");
    Purchase p;
    p.fuid = f.get("fuid");
    int level = 0;
    if (!isPlayerId(p.fuid)) return refuse(path, 400, "bad fuid");
    if (!parseInt(f.get("mode"), 1, 18, p.mode) || !parseInt(f.get("gold"), 0, 1 << 20, p.price) ||
        !parseInt(f.get("level"), 0, kMaxLevel, level))
        return refuse(path, 400, "bad mode, gold or level");
    // The price comes from the device: it is taken only when it is one this service asks.
    if (!isPrice(p.mode, p.price)) return refuse(path, 400, "no such price for this mode");
    p.pack = settings_.powerUpPack;
    p.stockLimit = settings_.powerUpStockLimit;
    PurchaseOutcome outcome = PurchaseOutcome::UnknownPlayer;
    Wallet after;
    if (!store_.buy(p, outcome, after)) return refuse(path, 503, "storage unavailable");
    if (outcome == PurchaseOutcome::UnknownPlayer) return refuse(path, 404, "unknown player");
    if (outcome == PurchaseOutcome::StockFull) return refuse(path, 409, "power-up stock full");
    Json::Value a = walletAnswer(p.fuid, p.mode, after);
    a["error"] = outcome == PurchaseOutcome::Bought ? 0 : 1;  // 1: not enough gold
    return {200, "application/json", jsontext::write(a)};
}

ServiceAnswer GameService::powerUps(const FormFields& f) {
    const char* path = "powerups.php";
    std::string missing = firstMissing(f, {"fuid", "level", "mode", "hdata"});
    if (!missing.empty()) return refuse(path, 400, "missing field " + missing);
    if (!signatureHolds(f, {"fuid", "mode", "level"}, true)) return refuse(path, 403, "bad signature");
    const std::string& fuid = f.get("fuid");
    int mode = 0, level = 0;
    if (!isPlayerId(fuid)) return refuse(path, 400, "bad fuid");
    if (!parseInt(f.get("mode"), 12, 18, mode) || !parseInt(f.get("level"), 1, kMaxLevel, level))
        return refuse(path, 400, "bad mode or level");
    bool known = false, used = false;
    Wallet after;
    if (!store_.usePowerUp(fuid, mode - 12, known, used, after)) return refuse(path, 503, "storage unavailable");
    if (!known) return refuse(path, 404, "unknown player");
    if (!used) return refuse(path, 409, "no power-up of this kind left");
    return {200, "application/json", jsontext::write(walletAnswer(fuid, mode, after))};
}

}  // namespace service
