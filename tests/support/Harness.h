#pragma once
// Drives the engine headless for tests: a virtual clock from a chosen epoch, touches by design
// point, nodes found by a path of tags, and slots where later subsystems are plugged in. Each
// harness gives its test a temporary data folder, a key-value store of its own, a recording
// audio engine and a scripted HTTP transport (every request fails until the test scripts
// answers), installed as the process's instances for the harness's lifetime.
#include <any>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/system/AudioEngine.h"
#include "platform/system/Director.h"
#include "platform/system/KeyValueStore.h"
#include "tests/support/ScriptedTransport.h"

namespace kelvara::test {

using namespace platform;

enum class StoreKind {
    Memory,  // a MemoryKeyValueStore (plugged also as MemoryKeyValueStore)
    Sqlite,  // the game's SQLite store file in the temporary data folder (plugged also as SqliteKeyValueStore)
};

struct HarnessOptions {
    double epoch = 1'700'000'000.0;  // 2023-11-14 22:13:20 UTC
    Size frame{480, 320};
    Size design{480, 320};
    ResolutionPolicy policy = ResolutionPolicy::ExactFit;
    StoreKind store = StoreKind::Memory;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    Director& director() { return *director_; }
    VirtualClock& clock() { return *clock_; }
    double now() const { return clock_->now(); }
    Scene* scene() const { return director_->getRunningScene(); }
    // The test's key-value store and recording audio engine (also plugged as KeyValueStore,
    // NullAudioEngine and AudioEngine, and installed as the process's instances).
    KeyValueStore& store() { return *store_; }
    NullAudioEngine& audio() { return *audio_; }
    // The temporary data folder (ending in '/'), the file finder's writable path; removed at teardown.
    const std::string& dataFolder() const { return dataFolder_; }
    // The HTTP transport of the test (also plugged as ScriptedTransport). With
    // `useRealTransport()` the requests go out over libcurl instead, for tests against a service.
    ScriptedTransport& transport() { return *transport_; }
    void useRealTransport();
    // With the real transport: waits up to `seconds` of real time for the answers of every
    // request sent, then hands them to their callbacks. False when some did not come.
    bool awaitAnswers(double seconds);

    // Shows `scene` (the first without transition, later ones with the cross-fade).
    void show(RefPtr<Scene> scene);
    // Moves virtual time on; every due callback fires in time order.
    void advance(double seconds) { director_->advance(seconds); }
    // A touch that begins and ends at `point` (design coordinates).
    void tap(Vec2 point);
    // A touch from `from` to `to` in `steps` moves.
    void drag(Vec2 from, Vec2 to, int steps = 8);
    // Types `text` into the field that has the text-input focus, as a keyboard would; false when
    // no field has it.
    bool type(const std::string& text);
    // The node reached from the shown scene by following child tags, or nullptr.
    Node* find(std::initializer_list<int> tagPath) const;
    template <class T>
    T* find(std::initializer_list<int> tagPath) const { return dynamic_cast<T*>(find(tagPath)); }

    // Plugs in a subsystem for the game under test (a store, a transport, an audio recorder).
    template <class T>
    T& plug(std::shared_ptr<T> service) {
        services_[std::type_index(typeid(T))] = service;
        return *service;
    }
    // The plugged subsystem of type T, or nullptr.
    template <class T>
    T* get() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : std::any_cast<std::shared_ptr<T>>(it->second).get();
    }

private:
    void installServices(StoreKind kind);

    std::string dataFolder_;
    std::string previousWritablePath_;
    std::shared_ptr<KeyValueStore> store_, previousStore_;
    std::shared_ptr<NullAudioEngine> audio_;
    std::shared_ptr<ScriptedTransport> transport_;
    std::shared_ptr<HttpTransport> previousTransport_;
    std::shared_ptr<AudioEngine> previousAudio_;
    VirtualClock* clock_;
    std::unique_ptr<Director> director_;
    std::unordered_map<std::type_index, std::any> services_;
    int nextTouchId_ = 1;
};

}  // namespace kelvara::test
