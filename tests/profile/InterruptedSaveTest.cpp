// A process stopped at any change of a first start, a save, a social login or a log-out leaves a
// store whose next start finds a whole player: the one from before or the one after, never an
// empty record or a new guest in place of a sound one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

#include "platform/system/SqliteKeyValueStore.h"
#include "tests/app/GameAppFixture.h"
#include "tests/support/LogCapture.h"

using namespace kelvara::test;
namespace fs = std::filesystem;

namespace {

constexpr int kKilledStatus = 77;  // the child ended where it was told to
constexpr int kResultLevel = 6;    // the level whose results the operations change

// Hands everything to the store it wraps; once armed it ends the process right before its
// `killAt`-th change (a write, a delete, a copy or the commit of a batch), as a kill would.
class StoreThatDies : public KeyValueStore {
public:
    StoreThatDies(std::shared_ptr<KeyValueStore> inner, int killAt) : inner_(std::move(inner)), killAt_(killAt) {}
    void arm() { armed_ = true; }

    TextRead readText(const std::string& key, std::string& out) override { return inner_->readText(key, out); }
    void setStringForKey(const std::string& key, const std::string& value) override {
        change();
        inner_->setStringForKey(key, value);
    }
    void deleteValueForKey(const std::string& key) override {
        change();
        inner_->deleteValueForKey(key);
    }
    void copyValueForKey(const std::string& from, const std::string& to) override {
        change();
        inner_->copyValueForKey(from, to);
    }
    bool hasKey(const std::string& key) override { return inner_->hasKey(key); }
    void flush() override { inner_->flush(); }
    void beginBatch() override { inner_->beginBatch(); }
    bool commitBatch() override {
        change();
        return inner_->commitBatch();
    }

private:
    void change() {
        if (armed_ && ++changes_ == killAt_) _exit(kKilledStatus);
    }
    std::shared_ptr<KeyValueStore> inner_;
    int killAt_;
    int changes_ = 0;
    bool armed_ = false;
};

// What a start finds of the player.
struct Player {
    std::string fuid;
    int userType = 0, life = 0, gold = 0, level = 0, timeStamp = 0, guestBest = 0, socialBest = 0;
    bool operator==(const Player&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Player& p) {
    return out << "{fuid \"" << p.fuid << "\", type " << p.userType << ", life " << p.life << ", gold " << p.gold
               << ", level " << p.level << ", times " << p.timeStamp << ", best " << p.guestBest << "/" << p.socialBest
               << "}";
}

Player playerOf(const GameApp& app) {
    const UserDM& u = app.user;
    return {u.fuid,   u.userType,    u.life, u.gold, u.level, u.timeStamp, app.guestScores.best(kResultLevel),
            app.socialScores.best(kResultLevel)};
}

bool isNewGuest(const Player& p) {
    return p.fuid.size() == 34 && p.userType == 0 && p.life == 5 && p.gold == 10 && p.level == 1 && p.timeStamp == 0 &&
           p.guestBest == 0 && p.socialBest == 0;
}

void copyStoreFile(const std::string& from, const std::string& to) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(to + suffix);
        if (fs::exists(from + suffix)) fs::copy_file(from + suffix, to + suffix);
    }
}

// The player after a level played on the guest account.
void playAsGuest(GameApp& app) {
    app.user.gold = 25;
    app.user.level = kResultLevel;
    app.setMinusLife();
    app.setMinusLife();
    app.activeScores().recordResult(kResultLevel, 400, 2);
    app.saveUserData();
}

void logInAsAnn(GameApp& app) {
    app.FBLoginSuccess("kept", "100200300", "Ann Bee", "Ann", "Bee", "", "ann@example.com", "female", "[]");
}

struct Operation {
    const char* name;
    std::function<void(GameApp&)> prepare;  // builds the stored state before the operation; none: an empty store
    std::function<void(GameApp&)> run;      // null: the operation is the start itself
    std::function<bool(const Player& before, const Player& after)> did;  // whether it did its work
};

}  // namespace

class InterruptedSave : public GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        makeHarness();
    }

    std::string path(const char* name) const { return harness->dataFolder() + name; }

    // A start on the store file as the game does it, then `then`; the game and the file are
    // closed afterwards. Returns the player the start found.
    Player startOn(const std::string& file, const std::function<void(GameApp&)>& then = {}) {
        auto sqlite = std::make_shared<SqliteKeyValueStore>(file);
        auto previous = KeyValueStore::setInstance(sqlite);
        app = std::make_unique<GameApp>();
        EXPECT_TRUE(app->applicationDidFinishLaunching());
        Player found = playerOf(*app);
        if (then) then(*app);
        app.reset();
        KeyValueStore::setInstance(previous);
        return found;
    }

    // Runs `op` in a child process on `file` that dies at its `killAt`-th change. True when it
    // died there, false when the operation ended first.
    bool runCutAt(const Operation& op, const std::string& file, int killAt) {
        fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            LogCapture quiet;
            auto dies = std::make_shared<StoreThatDies>(std::make_shared<SqliteKeyValueStore>(file), killAt);
            KeyValueStore::setInstance(dies);
            GameApp child;
            if (op.run) child.applicationDidFinishLaunching();
            dies->arm();
            if (op.run) op.run(child);
            else child.applicationDidFinishLaunching();
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "the child crashed: status " << status;
        EXPECT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kKilledStatus) << WEXITSTATUS(status);
        return WEXITSTATUS(status) == kKilledStatus;
    }
};

TEST_F(InterruptedSave, EveryCutLeavesTheOldOrTheNewPlayer) {
    const Operation operations[] = {
        {"first start", nullptr, nullptr, nullptr},
        {"save", playAsGuest,
         [](GameApp& app) {
             app.setMinusLife();
             app.user.gold += 5;
             app.user.level += 1;
             app.activeScores().recordResult(kResultLevel, 900, 3);
             app.saveUserData();
         },
         [](const Player& b, const Player& a) {
             return a.fuid == b.fuid && a.life == b.life - 1 && a.gold == b.gold + 5 && a.level == b.level + 1 &&
                    a.timeStamp == b.timeStamp + 1799 && a.guestBest == 900;
         }},
        {"social login", playAsGuest, logInAsAnn,
         [](const Player& b, const Player& a) {
             return a.fuid == "100200300" && a.userType == 1 && a.level == 1 && a.gold == b.gold && a.life == b.life &&
                    a.guestBest == b.guestBest && a.socialBest == 0;
         }},
        {"log-out",
         [](GameApp& app) {
             playAsGuest(app);
             logInAsAnn(app);
             app.user.gold = 70;
             app.user.level = 30;
             app.activeScores().recordResult(kResultLevel, 1200, 3);
             app.saveUserData();
         },
         [](GameApp& app) { app.logOutToGuest(); },
         [](const Player& b, const Player& a) {
             return a.fuid.size() == 34 && a.userType == 0 && a.gold == 25 && a.level == kResultLevel &&
                    a.guestBest == 400 && a.socialBest == b.socialBest;
         }},
    };
    LogCapture quiet;
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        const std::string before = path("before.sqlite"), cut = path("cut.sqlite");
        fs::remove(before);
        std::optional<Player> old;
        if (op.prepare) {
            startOn(before, op.prepare);
            old = startOn(before);
        }
        std::vector<Player> found;
        std::optional<Player> done;
        for (int killAt = 1; killAt < 200 && !done; ++killAt) {
            copyStoreFile(before, cut);
            bool killed = runCutAt(op, cut, killAt);
            Player next = startOn(cut);
            EXPECT_EQ(startOn(cut), next) << "cut at change " << killAt << ": the second start found another player";
            if (killed) found.push_back(next);
            else done = next;
        }
        ASSERT_TRUE(done) << "the operation never ended";
        EXPECT_GE(found.size(), 3u) << "the operation changed almost nothing";
        if (old) {
            EXPECT_TRUE(op.did(*old, *done)) << "before " << *old << ", after " << *done;
        }
        for (size_t k = 0; k < found.size(); ++k) {
            if (old) {
                EXPECT_TRUE(found[k] == *old || found[k] == *done)
                    << "cut at change " << k + 1 << ": " << found[k] << "; before " << *old << ", after " << *done;
            } else {
                EXPECT_TRUE(isNewGuest(found[k])) << "cut at change " << k + 1 << ": " << found[k];
            }
        }
        if (!old) {
            EXPECT_TRUE(isNewGuest(*done)) << *done;
        }
    }
}
