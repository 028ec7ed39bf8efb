/*
 * Sets up the engine for one test and puts the process back afterwards. The constructor makes the
 * data folder, swaps the process-wide store, audio engine and transport for its own while keeping
 * the previous ones, and then builds the director around a virtual clock. The input methods pass
 * touches and text on to the engine, and time moves only through the director. The destructor
 * undoes all this in an order that matters, because nodes, services and files depend on each
 * other.
 */
#include "tests/support/Harness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/input/TextInput.h"
#include "platform/system/FileUtils.h"
#include "platform/system/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

namespace kelvara::test {

namespace {
std::string makeTemporaryFolder() {
    // mkdtemp writes the final name over the X's in place, so it needs the string's own buffer.
    std::string pattern = (fs::temp_directory_path() / "kelvara-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("harness: cannot create a temporary data folder");
        std::abort();
    }
    return pattern + "/";
}
}  // namespace

Harness::Harness(HarnessOptions o) : dataFolder_(makeTemporaryFolder()) {
    // Must come before installServices: the SQLite store is opened at its default place, which
    // lies in the writable folder.
    previousWritablePath_ = FileUtils::getInstance().setWritablePath(dataFolder_);
    installServices(o.store);
    auto clock = std::make_unique<VirtualClock>(o.epoch);
    // The director takes ownership of the clock below; this plain pointer is valid only as long as
    // director_ lives.
    clock_ = clock.get();
    auto view = std::make_unique<View>("test", o.frame);
    view->setDesignResolutionSize(o.design.width, o.design.height, o.policy);
    director_ = std::make_unique<Director>(std::move(clock), std::move(view));
}

Harness::~Harness() {
    // Requests of this test die unanswered, before the nodes their callbacks may name.
    HttpClient::getInstance().setTransport(std::move(previousTransport_));
    director_.reset();
    // The plugged entries share ownership of the store and the audio engine. Unless they are
    // dropped, the resets below would not release the last reference held here.
    services_.clear();
    KeyValueStore::setInstance(std::move(previousStore_));
    AudioEngine::setInstance(std::move(previousAudio_));
    store_.reset();  // closes a SQLite store before its folder goes
    audio_.reset();
    FileUtils::getInstance().setWritablePath(previousWritablePath_);
    // With an error code remove_all reports a failure without throwing, which a destructor must
    // not do.
    std::error_code ec;
    fs::remove_all(dataFolder_, ec);
}

void Harness::installServices(StoreKind kind) {
    if (kind == StoreKind::Sqlite) {
        auto sqlite = SqliteKeyValueStore::openDefault();
        plug<SqliteKeyValueStore>(sqlite);
        store_ = sqlite;
    } else {
        auto memory = std::make_shared<MemoryKeyValueStore>();
        plug<MemoryKeyValueStore>(memory);
        store_ = memory;
    }
    // Services are looked up by exact type, so the same store is entered again under its base
    // class; get<KeyValueStore>() would not find the entry of the derived type.
    plug<KeyValueStore>(store_);
    previousStore_ = KeyValueStore::setInstance(store_);
    audio_ = std::make_shared<NullAudioEngine>();
    plug<NullAudioEngine>(audio_);
    plug<AudioEngine>(audio_);
    previousAudio_ = AudioEngine::setInstance(audio_);
    transport_ = std::make_shared<ScriptedTransport>();
    transport_->setResponder([](const HttpCall&) { return ScriptedTransport::failure(); });
    plug<ScriptedTransport>(transport_);
    previousTransport_ = HttpClient::getInstance().setTransport(transport_);
}

// The scripted transport stays plugged in but no longer receives requests. The destructor restores
// the previous transport in this case too.
void Harness::useRealTransport() { HttpClient::getInstance().setTransport(nullptr); }

bool Harness::awaitAnswers(double seconds) {
    const bool all = HttpClient::getInstance().waitForAnswers(seconds);
    // Advancing by zero lets the callbacks run while virtual time stands still.
    director_->advance(0);
    return all;
}

void Harness::show(RefPtr<Scene> scene) {
    if (director_->getRunningScene()) director_->replaceScene(std::move(scene));
    else director_->runWithScene(std::move(scene));
}

void Harness::tap(Vec2 point) {
    // A new id for each touch keeps it apart from earlier ones.
    int id = nextTouchId_++;
    director_->touchBegan(id, point);
    director_->touchEnded(id, point);
}

void Harness::drag(Vec2 from, Vec2 to, int steps) {
    int id = nextTouchId_++;
    director_->touchBegan(id, from);
    if (steps < 1) steps = 1;
    // Starts at 1 because the touch already began at `from`. From 0 to 80 in 8 steps it moves to
    // 10, 20 and so on up to 80, so the last move is at `to`.
    for (int i = 1; i <= steps; ++i) director_->touchMoved(id, from + (to - from) * (float(i) / float(steps)));
    director_->touchEnded(id, to);
}

bool Harness::type(const std::string& text) { return TextInput::getInstance().insertText(text); }

Node* Harness::find(std::initializer_list<int> tagPath) const {
    Node* n = scene();
    for (int tag : tagPath) {
        // A missing scene or a tag not found ends the search with nullptr; an empty path returns
        // the scene itself.
        if (!n) return nullptr;
        n = n->getChildByTag(tag);
    }
    return n;
}

}  // namespace kelvara::test
