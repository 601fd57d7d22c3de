#include "game/rivals/start_point.h"

#include <algorithm>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/games_service.h"
#include "engine/render/sprite_renderer.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/rivals/character_selection_in_game.h"
#include "game/rivals/character_spawner.h"
#include "game/rivals/rv_ai_player.h"
#include "game/rivals/set_players_name.h"
#include "game/services/play_games.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_customization_loader.h"
#include "game/vehicle/car_movement_limitation.h"
#include "game/vehicle/upgrade_loader.h"
#include "game/vehicle/wheel_particle.h"

namespace game {

using namespace engine;

namespace {

/// The player's whole car hierarchy goes on this layer.
constexpr int kPlayerLayer = 11;

Transform* PlayersRoot() {
    SceneObject* players = SceneObject::Find("/Players");
    return players ? &players->transform() : nullptr;
}

bool LowFps() { return GameManager::instance && GameManager::instance->isLowFPS(); }

/// The car body (the object with the controller) of a car made from a template.
CarController* ControllerOf(SceneObject* car) {
    return car ? car->GetComponentInChildren<CarController>(true) : nullptr;
}

void UntagComputerCar(SceneObject* car) {
    if (CarController* cc = ControllerOf(car)) cc->gameObject().tag = "Untagged";
    for (WheelParticle* wp : car->GetComponentsInChildren<WheelParticle>(true))
        wp->gameObject().tag = "Untagged";
}

void SetNameTag(SceneObject* car, const std::string& name, bool shown) {
    if (auto* tag = car->GetComponentInChildren<SetPlayersName>(true)) {
        tag->SetShown(shown);
        if (!name.empty()) tag->PlayerNameSet(name);
    }
}

float RandomDepth() { return Random::Range(-2.f, -0.5f); }

/// The top of the road at world x, found by a ray straight down onto the layers of `mask`
/// (the car's own ground probe layers); triggers on those layers are passed through.
/// False when nothing solid lies under x (the road is not laid there).
bool RoadTopAt(float x, uint32_t mask, float& y) {
    // Above any road of any level (they stay within about ±100 m).
    constexpr float kTop = 1000.f;
    Vec2 from{x, kTop};
    for (int tries = 0; tries < 8; ++tries) {
        const RaycastHit hit = Physics::Raycast(from, {0, -1}, from.y + kTop, mask);
        if (!hit) return false;
        if (!hit.collider->isTrigger()) {
            y = hit.point.y;
            return true;
        }
        from = {x, hit.point.y - 0.01f};
    }
    return false;
}

void MarkRival(CarController* cc, int carIndex) {
    if (auto* rival = cc ? cc->GetComponent<RV_AIPlayer>() : nullptr)
        rival->StartFriendCarRand(carIndex);
}

}  // namespace

CarController* StartPoint::PlayerCarController() {
    return instance ? instance->playerCarController.get() : nullptr;
}

float StartPoint::DropHeightOnRoad(float x, float fallback) {
    // The ground layer the cars drive on (every layer in a scene that names none).
    const int ground = Layers::NameToLayer("GroundLYR");
    const uint32_t mask = ground >= 0 ? 1u << ground : Physics::kDefaultRaycastLayers;
    float top = 0;
    if (RoadTopAt(x, mask, top)) return top + kDropClearance;
    Log::Warning(Str("race grid: no road under x = ", x, "; the car comes in at y = ", fallback));
    return fallback;
}

std::vector<std::string> StartPoint::DefaultPlayerNames() {
    return {"ARJUN", "MEERA", "KABIR", "ZOYA", "RAVI", "ANIKA", "DEV", "ISHA", "NIKHIL", "TARA"};
}

std::string StartPoint::SignedInName() {
    if (GamesService::IsAuthenticated()) return GamesService::PlayerName();
    return PlayGames::IsSignedIn() ? signedInPlayerName : std::string();
}

int StartPoint::RandomPlayerIndex() const {
    if (playersName.empty()) return 0;
    const int n = static_cast<int>(playersName.size());
    const std::string me = SignedInName();
    int f = Random::Range(0, n);
    if (me.empty() || playersName[static_cast<size_t>(f)] != me) return f;
    // Draw again among the others; a list of nothing but the player's own name would
    // never end a redraw, so that keeps the first draw.
    std::vector<int> others;
    for (int i = 0; i < n; ++i)
        if (playersName[static_cast<size_t>(i)] != me) others.push_back(i);
    if (others.empty()) {
        Log::Warning(Str("race grid: every friend name is the signed-in player's own (", me, ")"));
        return f;
    }
    return others[static_cast<size_t>(Random::Range(0, static_cast<int>(others.size())))];
}

void StartPoint::OnCreated() {
    instance = this;
    std::vector<std::string> names = Keys::GPGPlayerNames.Get();
    if (names.size() > 5) playersName = names;
    if (playersName.empty()) playersName = DefaultPlayerNames();
}

void StartPoint::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

void StartPoint::OnStarted() {
    friendsCarAmount *= Keys::SelectedLevel.Get() + 1;
    currentPlayerCarID = Keys::SelectedCar.Get();
    currentMogwitCarID = Keys::SelectedMogwitCar.Get();
    currentCharacterID = Keys::CharacterID.Get();
    SpawnAllCars();
}

void StartPoint::SpawnAllCars() {
    carInstance = nullptr;
    StopAllRoutines();
    CleanAllCars();
    if (GameManager::instance) GameManager::instance->SetFriendsCarActive(false);
    SpawnPlayerCar();
    StartRoutine(CarSpawnDelay());
}

void StartPoint::CleanAllCars() {
    if (Transform* players = PlayersRoot())
        for (Transform* child : players->children()) Destroy(&child->gameObject());
    currentActiveFriends.clear();
    friendsCarList.clear();
    friendsNameList.clear();
}

/// The player's car template: the selected hero car, or the selected rival-group car for
/// the rival group. A stored id outside the list falls back to car 0 (with a log line)
/// rather than reading past the end.
static const Template* PlayerTemplate(const StartPoint& sp) {
    const bool hero = sp.currentCharacterID < 3;
    const auto& list = hero ? sp.cars : sp.enemyCar;
    int id = hero ? sp.currentPlayerCarID : sp.currentMogwitCarID;
    if (list.empty()) {
        Log::Error("race grid: no car templates set");
        return nullptr;
    }
    if (id < 0 || id >= static_cast<int>(list.size())) {
        Log::Warning(Str("race grid: stored car id ", id, " is outside the ", list.size(),
                         " cars; using car 0"));
        id = 0;
    }
    return &list[static_cast<size_t>(id)];
}

static SceneObject* CreatePlayerCar(StartPoint& sp, bool withLooksAndTag) {
    const Template* t = PlayerTemplate(sp);
    if (!t) return nullptr;
    Vec3 pos = sp.transform().position();
    SceneObject* car = Instantiate(*t, pos, sp.transform().rotation());
    StartPoint::SetLayer(car->transform(), kPlayerLayer);
    CarController* cc = ControllerOf(car);
    if (cc) {
        cc->controlType = CarController::ControlType::PLAYER;
        cc->StartNow();
    }
    if (withLooksAndTag) SetNameTag(car, "", true);
    if (Transform* players = PlayersRoot()) car->transform().SetParent(players);
    if (withLooksAndTag)
        for (SpriteRenderer* sr : car->GetComponentsInChildren<SpriteRenderer>(true))
            sr->sortingLayerName = "Vehicle";
    if (cc) cc->SetPlayerCar();
    if (cc && sp.backStop) {
        // Only the car in play moves the stop: the one it replaces (gone at the end of the
        // frame, or left lying after a crash) would pull it back to where it was.
        if (CarController* before = sp.playerCarController.get())
            if (auto* old = before->GetComponent<CarMovementLimitation>()) {
                old->StopAllRoutines();
                Destroy(old);
            }
        // From the new car's own place: a revive puts it at a checkpoint that may lie
        // behind where the stop had come to, a restart back at the start.
        const Vec3 at = cc->transform().position();
        sp.backStop->transform().SetPosition({at.x - CarMovementLimitation::kMaxLag, 0, 0});
        cc->gameObject().AddComponent<CarMovementLimitation>()->BlockVolume = sp.backStop;
    }
    if (sp.currentCharacterID <= 2 && cc)
        if (auto* spawner = cc->GetComponent<CharacterSpawner>()) {
            cc->StartRoutine(spawner->SpawnCharacter());
            if (withLooksAndTag) SetNameTag(car, spawner->name, true);
        }
    sp.playerCarController = cc;
    sp.carInstance = car;
    return car;
}

void StartPoint::SpawnPlayerCar() { CreatePlayerCar(*this, true); }

void StartPoint::ResetCar() {
    CreatePlayerCar(*this, false);
    if (!LowFps()) Invoke("SpawnFriendsResetCar", 0.2f, [this] { SpawnFriendsResetCar(); });
}

Routine StartPoint::CarSpawnDelay() {
    co_await NextFrame();
    co_await WaitSeconds(0.5f);
    if (currentCharacterID <= 2) GetEnemyCar(18, "GhostVehicle", true);
    // The hidden pool (two cars a level, 48 on the last one) comes a few cars a frame: all
    // at once made one frame of the start last tens of milliseconds. The lights are still
    // on while it fills.
    constexpr int kCarsPerFrame = 2;
    for (int i = 0; i < friendsCarAmount; ++i) {
        if (i % kCarsPerFrame == 0) co_await NextFrame();
        SpawnFriendsCar(true);
    }
    if (LowFps()) co_return;
    SpawnFriendsCar(true);
    if (GameManager::instance) GameManager::instance->SetFriendsCarActive(true);
    Invoke("SpawnFriendsResetCar", 0.1f, [this] { SpawnFriendsResetCar(); });
}

void StartPoint::SpawnFriendsResetCar() {
    ResetCarList(true);
    if (GameManager::instance) GameManager::instance->SetFriendsCarActive(true);
}

void StartPoint::SpawnFriendsCar(bool atStart) {
    const int carIndex = Random::Range(0, 4);
    GetFriendCar(carIndex, "FriendVehicle" + std::to_string(carIndex), atStart);
    if (CharacterSelectionInGame::instance) CharacterSelectionInGame::instance->GenFriends();
}

void StartPoint::GetFriendCar(int carIndex, const std::string& sortingLayer, bool atStart) {
    if (carIndex < 0 || carIndex >= static_cast<int>(cars.size())) return;
    Vec3 sp = transform().position();
    Vec3 pos{atStart ? sp.x : friendsX - 25, sp.y + 5, RandomDepth()};
    SceneObject* car =
        Instantiate(cars[static_cast<size_t>(carIndex)], pos, transform().rotation());
    carInstance = car;
    UntagComputerCar(car);
    car->name = "Friend" + car->name;
    CarController* cc = ControllerOf(car);
    if (cc) cc->controlType = CarController::ControlType::AI;
    SetNameTag(car, "", true);
    const int f = RandomPlayerIndex();
    if (auto* loader = car->GetComponentInChildren<UpgradeLoader>(true))
        loader->LoadUpgradesRand(carIndex);
    if (auto* looks = car->GetComponentInChildren<CarCustomizationLoader>(true))
        looks->AssignSortingLayer(sortingLayer);
    MarkRival(cc, carIndex);
    std::string driver;
    if (cc)
        if (auto* spawner = cc->GetComponent<CharacterSpawner>()) {
            cc->StartRoutine(spawner->SpawnCharacter());
            spawner->SetCharacterDynamicMode(false);
            driver = spawner->name;
        }
    friendsCarList.emplace_back(car);
    if (Transform* players = PlayersRoot()) car->transform().SetParent(players);
    SetNameTag(car, driver, true);
    friendsNameList.push_back(driver);
    if (playersImage.size() > 2 && f < static_cast<int>(playersImage.size()))
        if (auto* tag = car->GetComponentInChildren<SetPlayersName>(true))
            tag->PlayerImageSet(playersImage[static_cast<size_t>(f)]);
    car->SetActive(false);  // hidden until AvailableFriends shows it
}

void StartPoint::GetEnemyCar(int carIndex, const std::string& sortingLayer, bool atStart) {
    if (enemyCar.empty()) return;
    Vec3 sp = transform().position();
    GameManager* gm = GameManager::instance;
    Vec3 pos;
    if (atStart) {
        // On the road beside the player (its collisions are off for the first seconds).
        pos = {sp.x + 2.5f, DropHeightOnRoad(sp.x + 2.5f, sp.y + 3), RandomDepth()};
    } else {
        // The stored drop heights stay the fallback when no road lies under the spot.
        const float x = friendsX + 25;
        const float y = gm && gm->undergroundActive ? -10.f : (gm ? gm->YPosition : 20.f);
        pos = {x, DropHeightOnRoad(x, y), RandomDepth()};
    }
    SceneObject* car = Instantiate(enemyCar[0], pos, transform().rotation());
    enemyCarInstance = car;
    UntagComputerCar(car);
    car->name = "Enemy" + car->name;
    CarController* cc = ControllerOf(car);
    if (cc) cc->controlType = CarController::ControlType::ENEMY;
    SetNameTag(car, "", true);
    const int d = RandomPlayerIndex();
    auto* loader = car->GetComponentInChildren<UpgradeLoader>(true);
    if (loader) loader->LoadUpgradesRand(carIndex);
    if (auto* looks = car->GetComponentInChildren<CarCustomizationLoader>(true))
        looks->AssignSortingLayer(sortingLayer);
    MarkRival(cc, carIndex);
    if (cc)
        if (auto* spawner = cc->GetComponent<CharacterSpawner>())
            spawner->SetCharacterDynamicMode(true);
    if (Transform* players = PlayersRoot()) car->transform().SetParent(players);
    SetNameTag(car, "RASKO GANG", true);
    if (playersImage.size() > 2 && d < static_cast<int>(playersImage.size()))
        if (auto* tag = car->GetComponentInChildren<SetPlayersName>(true))
            tag->PlayerImageSet(playersImage[static_cast<size_t>(d)]);
    car->SetActive(true);
    if (loader) loader->SetRigidModeDynamic(true, false);
}

void StartPoint::ResetCarList(bool atStart) {
    // Drop the friends that were destroyed, with their names.
    for (size_t i = 0; i < friendsCarList.size();) {
        if (friendsCarList[i]) {
            ++i;
            continue;
        }
        if (i < friendsNameList.size()) {
            const std::string name = friendsNameList[i];
            auto active = std::find(currentActiveFriends.begin(), currentActiveFriends.end(), name);
            if (active != currentActiveFriends.end()) currentActiveFriends.erase(active);
            friendsNameList.erase(friendsNameList.begin() + static_cast<long>(i));
        }
        friendsCarList.erase(friendsCarList.begin() + static_cast<long>(i));
    }
    if (friendsCarList.size() <= 3) {
        // Too few left: forget them and make a new batch. The ones on the road drive on; the
        // ones still hidden would never be shown again, so they go (kept, a new batch came at
        // every checkpoint of the first levels and the hidden cars piled up under /Players).
        for (const Ref<SceneObject>& car : friendsCarList)
            if (car && !car->activeSelf()) Destroy(car.get());
        friendsCarList.clear();
        friendsNameList.clear();
        currentActiveFriends.clear();
        for (int i = 0; i < friendsCarAmount; ++i) SpawnFriendsCar(true);
    }
    AvailableFriends(atStart);
}

void StartPoint::AvailableFriends(bool atStart) {
    const auto& friends = CharacterSelectionInGame::friends;
    if (currentActiveFriends.size() == friends.size()) {
        availavleFriend = "Null";
    } else if (!currentActiveFriends.empty()) {
        for (const std::string& f : friends)
            if (f != currentActiveFriends.front()) availavleFriend = f;
    } else {
        const int n = static_cast<int>(friends.size());
        availavleFriend =
            n > 0 ? friends[static_cast<size_t>(Random::Range(0, std::max(1, n - 1)))] : "Null";
    }
    if (availavleFriend == "Null") return;
    for (size_t i = 0; i < friendsNameList.size(); ++i)
        if (friendsNameList[i] == availavleFriend) {
            id = static_cast<int>(i);
            break;
        }
    if (id < 0 || id >= static_cast<int>(friendsCarList.size()) ||
        !friendsCarList[static_cast<size_t>(id)])
        return;
    currentfriend = friendsCarList[static_cast<size_t>(id)];
    currentActiveFriends.push_back(friendsNameList[static_cast<size_t>(id)]);
    Vec3 sp = transform().position();
    Vec3 pos{atStart ? sp.x + 5 : friendsX, sp.y + 2, RandomDepth()};
    // At a checkpoint the road is wherever the level took it, not at the start's height
    // (and at the start it lies just under the start point): the friend comes in on it.
    pos.y = DropHeightOnRoad(pos.x, pos.y);
    currentfriend->transform().SetPosition(pos);
    currentfriend->transform().SetRotation(0);
    currentfriend->SetActive(true);
    if (auto* loader = currentfriend->GetComponentInChildren<UpgradeLoader>(true))
        loader->SetRigidModeDynamic(true, false);
    if (CarController* cc = ControllerOf(currentfriend.get()))
        if (auto* spawner = cc->GetComponent<CharacterSpawner>())
            spawner->SetCharacterDynamicMode(true);
    if (GameManager* gm = GameManager::instance) {
        ++gm->friendsCarSpawned;
        gm->SetFriendsCarActive(true);
    }
}

void StartPoint::SetLayer(Transform& root, int layer) {
    std::vector<Transform*> stack{&root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().layer = layer;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

}  // namespace game
