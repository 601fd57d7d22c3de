/*
 * Registers scene builders and swaps the active scene. Load calls end in Request, which stores a
 * single Pending in the shared State; ProcessPending carries it out later. A plain load destroys
 * the old scene before building the new one, while an asynchronous load builds first under a
 * staged handle and destroys the old scene only on activation. Scene objects find out whether they
 * may be active through IsSceneLive, so the active handle must change before their flags are
 * recomputed.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct Info {
    std::string name;
    int buildIndex;
    SceneRegistry::Builder build;
};

struct Pending {
    Info info;
    std::shared_ptr<AsyncOperation> op;  ///< null: a plain load
    int stagedHandle = 0;                ///< async: the built, held scene
};

struct State {
    std::vector<Info> registry;
    // Handle 0 means no scene and 1 is kPersistentScene, so the first active scene takes 2 and
    // later ones count up from 3.
    Scene active{2, "Untitled", -1};
    int nextHandle = 3;
    int building = 0;
    std::optional<Pending> pending;
};

State& S() {
    static State s;
    return s;
}

const Info* FindInfo(const std::string& name) {
    for (auto& i : S().registry)
        if (i.name == name) return &i;
    return nullptr;
}
const Info* FindInfo(int buildIndex) {
    for (auto& i : S().registry)
        if (i.buildIndex == buildIndex) return &i;
    return nullptr;
}

// Picks roots only, because a child belongs to its root's scene. Flushing at once removes the
// objects before the caller goes on to build or activate another scene.
void DestroySceneObjects(int handle) {
    World& w = World::Get();
    for (SceneObject* o : w.Objects())
        if (!o->transform().parent() && o->sceneHandle() == handle) w.Destroy(o);
    w.FlushDestroyed();
}

// A staged scene already has objects in the world, so they must go together with the request that
// would have activated them.
void DropPending() {
    auto& s = S();
    if (s.pending && s.pending->stagedHandle) DestroySceneObjects(s.pending->stagedHandle);
    s.pending.reset();
}

// A new request replaces the waiting one. An unknown scene returns before DropPending, so an
// earlier request survives, and an `op` passed with it stays at progress 0 and not done.
void Request(const Info* info, std::shared_ptr<AsyncOperation> op, const std::string& what) {
    if (!info) {
        Log::Error(
            Str("Scene '", what, "' couldn't be loaded because it is not in the build list"));
        return;
    }
    DropPending();
    // Stores a copy of the entry, since `info` points into the registry vector, which a later
    // Register or Clear changes.
    S().pending = Pending{*info, std::move(op), 0};
}

void Build(const Info& info, int handle) {
    auto& s = S();
    s.building = handle;
    {
        World::ConstructionScope scope;
        if (info.build) info.build();
        s.building = 0;  // callbacks at scope close create objects in the live scene
    }
}

// Raises the event with a copy, so the scene the handlers see stays the same even if one of them
// changes the active scene.
void Finish(const Info& info) {
    Scene loaded = S().active;
    Log::Debug(Str("Scene loaded: ", info.name));
    SceneManager::sceneLoaded.Raise(loaded);
}

}  // namespace

void SceneRegistry::Register(const std::string& name, int buildIndex, Builder build) {
    auto& reg = S().registry;
    // A negative index matches by name only, so any number of scenes can share -1.
    std::erase_if(reg, [&](const Info& i) {
        return i.name == name || (buildIndex >= 0 && i.buildIndex == buildIndex);
    });
    reg.push_back({name, buildIndex, std::move(build)});
}

bool SceneRegistry::Exists(const std::string& name) { return FindInfo(name) != nullptr; }

int SceneRegistry::BuildIndexOf(const std::string& name) {
    const Info* i = FindInfo(name);
    return i ? i->buildIndex : -1;
}

std::string SceneRegistry::NameAt(int buildIndex) {
    const Info* i = FindInfo(buildIndex);
    return i ? i->name : std::string();
}

// Highest index plus one, not the number of entries: indices 0 and 4 give 5, and a registry
// holding only -1 gives 0.
int SceneRegistry::Count() {
    int n = 0;
    for (auto& i : S().registry) n = std::max(n, i.buildIndex + 1);
    return n;
}

void SceneRegistry::Clear() { S().registry.clear(); }

void SceneManager::LoadScene(const std::string& name) { Request(FindInfo(name), nullptr, name); }

void SceneManager::LoadScene(int buildIndex) {
    Request(FindInfo(buildIndex), nullptr, std::to_string(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    Request(FindInfo(name), op, name);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    Request(FindInfo(buildIndex), op, std::to_string(buildIndex));
    return op;
}

Scene SceneManager::GetActiveScene() { return S().active; }

int SceneManager::BuildingScene() { return S().building; }

bool SceneManager::IsSceneLive(int handle) {
    return handle == S().active.handle || handle == kPersistentScene;
}

void SceneManager::ProcessPending() {
    auto& s = S();
    if (!s.pending) return;
    World& w = World::Get();

    if (!s.pending->op) {  // plain load: swap now
        Info info = s.pending->info;
        // Cleared before hooks, builder and handlers run, so a load requested by one of them stays
        // stored for the next call.
        s.pending.reset();
        w.RunHooks(FramePhase::BeforeSceneUnload);
        DestroySceneObjects(s.active.handle);
        s.active = {s.nextHandle++, info.name, info.buildIndex};
        Build(info, s.active.handle);
        Finish(info);
        return;
    }

    Pending& p = *s.pending;
    // The staged handle also marks the build as done: later calls skip this block and only check
    // whether activation is allowed. When it already is, build and swap happen in the same call.
    if (!p.stagedHandle) {  // build it, held inactive
        p.stagedHandle = s.nextHandle++;
        Build(p.info, p.stagedHandle);
        p.op->progress_ = 0.9f;
    }
    if (!p.op->allowSceneActivation) return;

    Info info = p.info;
    auto op = p.op;
    int staged = p.stagedHandle;
    s.pending.reset();
    w.RunHooks(FramePhase::BeforeSceneUnload);
    DestroySceneObjects(s.active.handle);
    s.active = {staged, info.name, info.buildIndex};
    // Roots are enough, as RecomputeActive descends by itself. A root switched off by its own flag
    // stays inactive and is not announced.
    for (SceneObject* o : w.Objects()) {
        if (o->transform().parent() || o->sceneHandle() != staged) continue;
        o->RecomputeActive();
        if (o->activeInHierarchy()) w.Activated(*o);
    }
    // Set before Finish, so sceneLoaded handlers already see the operation as done.
    op->progress_ = 1.f;
    op->done_ = true;
    Finish(info);
}

// Keeps the registry, and keeps counting handles so that one from before the reset never equals
// the new scene's.
void SceneManager::Reset() {
    auto& s = S();
    s.pending.reset();
    s.building = 0;
    s.active = {s.nextHandle++, "Untitled", -1};
}

}  // namespace engine
