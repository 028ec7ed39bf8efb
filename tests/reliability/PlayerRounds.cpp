/*
 * Derives a test player's values from a round number, puts them into the game, saves them, and
 * prints the game's state as text that can be compared. applyRound and expectedOf both build on
 * userOf and listsOf, so applied and expected values come from the same formulas. storedOf and
 * expectedOf both end in group, which prints each save group and reads its round back out of the
 * values. The call order in saveRound and the list order in group must stay the same, because a
 * store cut off in mid-round is judged by later groups being no newer than earlier ones.
 */
#include "tests/reliability/PlayerRounds.h"

#include <cstdio>
#include <cstdlib>

#include "app/GameApp.h"
#include "platform/system/KeyValueStore.h"
#include "profile/SocialRecords.h"

namespace kelvara::test::rounds {

namespace {

constexpr int kLevelsUsed = 50;  // round n records a result on level 1 + n % kLevelsUsed

// Rounds 1 to 49 use levels 2 to 50 and round 50 uses level 1; round 51 is back on level 2, on top
// of the result round 1 left there.
int levelOf(int round) { return 1 + round % kLevelsUsed; }

// Tag 'f', round 12, item 0 gives "f12-0". roundIn relies on this shape: tag, digits, dash.
std::string tagged(char tag, int round, int i) { return tag + std::to_string(round) + "-" + std::to_string(i); }

std::vector<std::string> records(char tag, int round, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(social::recordText(tagged(tag, round, i), "Name & " + std::to_string(i)));
    return out;
}

std::vector<std::string> ids(char tag, int round, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(tagged(tag, round, i));
    return out;
}

std::vector<GameFriendsDM> friendsOf(int round) {
    std::vector<GameFriendsDM> out;
    // One to five friends, never none: an empty list would print no id, and roundIn would give -1
    // for the group.
    for (int i = 0; i < 1 + round % 5; ++i) {
        GameFriendsDM f;
        f.fuid = tagged('f', round, i);
        f.fname = "Friend+" + std::to_string(i);
        f.level = round;
        out.push_back(f);
    }
    return out;
}

std::vector<HelpMoldelDM> gatesOf(int round) {
    std::vector<HelpMoldelDM> gates = social::defaultHelpGates();
    // One gate per round departs from the defaults and carries the round's id. The default list
    // must not be empty, or the remainder would divide by zero.
    HelpMoldelDM& g = gates[size_t(round) % gates.size()];
    g.users = {"h" + std::to_string(round) + "-0"};
    g.isp = round % 2 == 1;
    return gates;
}

// The round named by the first "<tag><digits>-" in `text`; -1 when there is none.
int roundIn(const std::string& text, char tag) {
    // Tag letters inside other words are passed over: in "fuid=f12-0" the first 'f' has no digit
    // after it, so the search goes on to the second and returns 12.
    for (size_t i = text.find(tag); i != std::string::npos; i = text.find(tag, i + 1)) {
        size_t end = i + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end > i + 1 && end < text.size() && text[end] == '-') return std::atoi(text.c_str() + i + 1);
    }
    return -1;
}

std::string join(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& s : list) out += s + ";";
    return out;
}

std::string printUser(const UserDM& u, const ScoreTables& guest, const ScoreTables& socialScores) {
    char head[256];
    std::snprintf(head, sizeof head, "type %d gold %d level %d life %d times %d extra %d/%d ", u.userType, u.gold,
                  u.level, u.life, u.timeStamp, u.extraStep, u.extraTime);
    std::string s = head + u.fuid + " [" + u.fname + "|" + u.lname + "|" + u.name + "|" + u.mail + "|" + u.gender + "]";
    // The social tables are reduced to one sum, enough to show a stray entry, since expectedOf
    // leaves them empty.
    long socialTotal = 0;
    for (int level = 0; level < ScoreTables::kLevels; ++level) {
        if (guest.best(level) || guest.stars(level) || guest.unsent(level))
            s += " L" + std::to_string(level) + "=" + std::to_string(guest.best(level)) + "/" +
                 std::to_string(guest.stars(level)) + (guest.unsent(level) ? "u" : "");
        socialTotal += socialScores.best(level) + socialScores.stars(level) +
                       long(socialScores.unsent(level));
    }
    return s + " social " + std::to_string(socialTotal);
}

std::string printFriends(const std::vector<GameFriendsDM>& list) {
    std::string out;
    for (const GameFriendsDM& f : list) out += f.fuid + "|" + f.fname + "|" + std::to_string(f.level) + ";";
    return out;
}

std::string printGates(const std::vector<HelpMoldelDM>& gates) {
    std::string out;
    for (const HelpMoldelDM& g : gates) {
        out += std::to_string(g.level) + (g.isp ? " open " : " closed ") + std::to_string(g.usercount) + ":";
        for (const std::string& id : g.users) out += id + ",";
        out += ";";
    }
    return out;
}

UserDM userOf(int round, const std::string& fuid) {
    UserDM u;
    u.fuid = fuid;
    u.userType = 0;
    u.gold = kGoldBase + round;
    u.level = 1 + round % 40;
    u.life = round % 6;
    // Round 11 has life 5 and time 0; round 12 has life 0 and time 1700000012.
    u.timeStamp = u.life == 5 ? 0 : 1'700'000'000 + round;
    u.extraStep = round % 13;
    u.extraTime = round % 17;
    // The '&' here and the '+' below make a save and load that alters such characters show up in
    // the text comparison.
    u.fname = "Ann & " + std::to_string(round);
    u.lname = "Bee+" + std::to_string(round);
    u.name = u.fname + " " + u.lname;
    u.mail = "ann" + std::to_string(round) + "@example.com";
    u.gender = round % 2 ? "female" : "male";
    return u;
}

// Filled by position in listsOf and storedOf. Neighbouring lists share a type, so a changed field
// order would still compile and mix them up.
struct Lists {
    std::vector<GameFriendsDM> friends;
    std::vector<std::string> requestLife, receiveLife, requestHelp, receiveHelp, dailyLife, dailyHelp;
    std::vector<HelpMoldelDM> gates;
};

Lists listsOf(int round) {
    return {friendsOf(round),      records('l', round, 1 + round % 4), records('r', round, 1 + round % 3),
            records('q', round, 1 + round % 5), records('g', round, 1 + (round + 1) % 4), ids('d', round, 1 + round % 6),
            ids('e', round, 1 + (round + 2) % 3), gatesOf(round)};
}

Stored group(const UserDM& u, const ScoreTables& guest, const ScoreTables& socialScores, const Lists& l, bool sound,
             bool effect) {
    Stored s;
    const std::string friends = printFriends(l.friends);
    const std::string gates = printGates(l.gates);
    auto list = [](const char* name, char tag, const std::vector<std::string>& v) {
        const std::string text = join(v);
        return Group{name, roundIn(text, tag), text};
    };
    // The gold gives the record's round: 1007 means round 7. The other groups get theirs from the
    // first tagged id in their text.
    s.groups = {{"player record and scores", u.gold - kGoldBase, printUser(u, guest, socialScores)},
                {"friends", roundIn(friends, 'f'), friends},
                list("life requests", 'l', l.requestLife),
                list("received lives", 'r', l.receiveLife),
                list("help requests", 'q', l.requestHelp),
                list("received helps", 'g', l.receiveHelp),
                list("today's life requests", 'd', l.dailyLife),
                list("today's help requests", 'e', l.dailyHelp),
                {"help gates", roundIn(gates, 'h'), gates}};
    s.isSound = sound;
    s.isEffect = effect;
    return s;
}

}  // namespace

void applyRound(GameApp& app, int round) {
    const std::string fuid = app.user.fuid;
    app.user = userOf(round, fuid);
    // The score is the round number, so a later round on the same level always brings a higher
    // one.
    app.guestScores.recordResult(levelOf(round), round, round % 4);
    Lists l = listsOf(round);
    app.arrayGameFriends = l.friends;
    app.arrayRequestLife = l.requestLife;
    app.arrayReceiveLife = l.receiveLife;
    app.arrayRequestHelp = l.requestHelp;
    app.arrayReceiveHelp = l.receiveHelp;
    app.arrayDailyRequestLife = l.dailyLife;
    app.arrayDailyRequestHelp = l.dailyHelp;
    app.arrayHelp = l.gates;
    app.isSound = round % 2 == 0;
    app.isEffect = round % 3 == 0;
}

bool saveRound(GameApp& app, bool together) {
    platform::KeyValueStore& store = platform::KeyValueStore::getInstance();
    if (together) store.beginBatch();
    // Saved in the order group lists them, with the switches after all groups.
    app.saveUserData();
    app.saveFriendsData();
    app.saveRequestLifeData();
    app.saveReceiveLifeData();
    app.saveRequestHelpData();
    app.saveReceiveHelpData();
    app.saveDailyRequestLifeData();
    app.saveDailyRequestHelpData();
    app.saveHelpData();
    app.setIsSound(app.isSound);
    app.setIsEffect(app.isEffect);
    // Without a batch the result is always true; commitBatch runs only when a batch was begun.
    return !together || store.commitBatch();
}

Stored storedOf(const GameApp& app) {
    Lists l{app.arrayGameFriends,      app.arrayRequestLife,      app.arrayReceiveLife, app.arrayRequestHelp,
            app.arrayReceiveHelp,      app.arrayDailyRequestLife, app.arrayDailyRequestHelp, app.arrayHelp};
    return group(app.user, app.guestScores, app.socialScores, l, app.isSound, app.isEffect);
}

Stored expectedOf(int round, const std::string& fuid) {
    ScoreTables guest, socialScores;
    // Replays each round from 1 because the tables accumulate; recordResult itself decides how
    // round 51 combines with round 1 on level 2.
    for (int r = 1; r <= round; ++r) guest.recordResult(levelOf(r), r, r % 4);
    return group(userOf(round, fuid), guest, socialScores, listsOf(round), round % 2 == 0, round % 3 == 0);
}

}  // namespace kelvara::test::rounds
