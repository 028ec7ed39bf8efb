/*
 * Keeps one process-wide table from scene kind to factory, with the loading scene held in slot 0
 * of the same table. Lookups by kind refuse that slot, so kind 0 is never reported or created as
 * an ordinary scene.
 */
#include "app/SceneRegistry.h"

#include <map>

namespace {

// Built on first use, so a registration made during static initialisation still finds a
// constructed table.
std::map<int, SceneFactory>& factories() {
    static std::map<int, SceneFactory> table;
    return table;
}

// The loading scene is not a kind of its own: it stands in front of every kind.
constexpr int kLoadingSlot = 0;

}  // namespace

void SceneRegistry::registerScene(int kind, SceneFactory factory) {
    if (factory) factories()[kind] = std::move(factory);
    else factories().erase(kind);
}

void SceneRegistry::registerLoadingScene(SceneFactory factory) { registerScene(kLoadingSlot, std::move(factory)); }

bool SceneRegistry::isRegistered(int kind) { return kind != kLoadingSlot && factories().count(kind) != 0; }

platform::RefPtr<platform::Scene> SceneRegistry::create(int kind) {
    if (kind == kLoadingSlot) return nullptr;
    auto it = factories().find(kind);
    return it == factories().end() ? nullptr : it->second();
}

platform::RefPtr<platform::Scene> SceneRegistry::createLoading() {
    auto it = factories().find(kLoadingSlot);
    return it == factories().end() ? nullptr : it->second();
}
