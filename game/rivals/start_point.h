#pragma once
// The race grid: creates every car of a race under "/Players" — the player's car at the
// start point, the rival group's car just ahead, and a pool of hidden friends' cars of
// which one is shown near the start and one more at each road checkpoint.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reset.h"
#include "engine/core/world.h"

namespace game {

class CarController;

class StartPoint : public engine::Component {
  public:
    static inline engine::Ref<StartPoint> instance;

    std::vector<engine::Template> cars;      ///< player car templates by player car id
    std::vector<engine::Template> enemyCar;  ///< rival-group car templates
    std::vector<engine::Ref<engine::SceneObject>> friendsCarList;
    std::vector<std::string> friendsNameList;
    engine::Ref<engine::SceneObject> currentfriend;
    std::vector<std::string> playersName;
    std::vector<std::string> playersImage;  ///< sprite names for the name tags
    engine::Ref<engine::SceneObject> carInstance;
    engine::Ref<CarController> playerCarController;
    float friendsX = 0;
    /// Scene: a computer-driven car below this height has fallen off the world and is
    /// removed. -20 where every road stays above -20; a level whose road goes deeper (an
    /// underground stretch) sets it 20 m below its lowest road.
    float fallenBelowY = kFallenBelowY;
    static constexpr float kFallenBelowY = -20.f;
    /// Scene: the invisible stop that keeps the player's car from backing up more than
    /// CarMovementLimitation::kMaxLag behind the farthest it came; every new player car
    /// (start, revive, restart) takes it along from its own place. Optional.
    engine::Ref<engine::SceneObject> backStop;
    int friendsCarAmount = 2;
    int id = 0;
    int currentPlayerCarID = 0;
    int currentMogwitCarID = 0;
    int currentCharacterID = 0;
    std::string availavleFriend = "Null";
    std::vector<std::string> currentActiveFriends;
    engine::Ref<engine::SceneObject> enemyCarInstance;

    /// The signed-in player's name when another sign-in flow than the games service's
    /// signs the player in (PlayGames::SetSignedIn): no friend's name tag shows that
    /// player's picture.
    static inline std::string signedInPlayerName;

    static CarController* PlayerCarController();
    /// The games service's player name while signed in there, else signedInPlayerName
    /// while PlayGames says signed in, else "".
    static std::string SignedInName();
    /// The ten display names a fast restart puts back into `playersName`.
    static std::vector<std::string> DefaultPlayerNames();

    void SpawnAllCars();
    void SpawnPlayerCar();
    void ResetCar();
    void ResetCarList(bool atStart);
    void FriendsCarSetLocation(bool atStart) { ResetCarList(atStart); }
    void SpawnFriendsResetCar();
    void SpawnFriendsCar(bool atStart);
    void GetFriendCar(int carIndex, const std::string& sortingLayer, bool atStart);
    void GetEnemyCar(int carIndex, const std::string& sortingLayer, bool atStart);
    void CleanAllCars();
    static void SetLayer(engine::Transform& root, int layer);
    /// A random index into playersName (the picture of a friend's name tag) whose name is
    /// not the signed-in player's; when every name is theirs, the first draw, with a log
    /// line (a redraw would never end).
    int RandomPlayerIndex() const;

    /// Where a rival dropped in at `x` is placed: `kDropClearance` above the road there
    /// (the first solid ground under x), so it comes in on the road and in view whatever
    /// the height of the road, cave or hill; `fallback` (with a log line) when no road lies
    /// under x.
    static float DropHeightOnRoad(float x, float fallback);
    static constexpr float kDropClearance = 1.5f;

    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

  private:
    engine::Routine CarSpawnDelay();
    void AvailableFriends(bool atStart);
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetStartPoint{"StartPoint",
                                                [] { StartPoint::signedInPlayerName.clear(); }};

}  // namespace game
