#pragma once
// The character roster of the main menu (one per menu scene): browses the drivers one at
// a time, plays an owned driver's voice line, buys a driver with coins or rents one for
// the next race with a video, and tells the garage which driver (and so which car list)
// is chosen. Character 0 is always usable; "Character" + h holds 5 for a usable driver,
// "UnlockCharacter" + h 1 for a bought one. A stored "CharacterID" outside the roster is
// logged and the roster opens on character 0.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "game/progress/keys.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Button;
class Text;
}  // namespace engine

namespace game {

class ItemSelect;

class CharacterSelect : public engine::Component {
  public:
    static inline engine::Ref<CharacterSelect> instance;

    /// One big preview per character id; only the current one is shown.
    std::vector<engine::Ref<engine::SceneObject>> CurrentItems;
    /// The small previews of the next and previous character, one per id.
    std::vector<engine::Ref<engine::SceneObject>> NextItems, PrevItems;
    /// Shows the object name of the current preview.
    engine::Ref<engine::Text> charactersName;
    engine::Ref<engine::Animator> noSamosaAnim;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> okClip, errorClip;
    engine::Ref<engine::Text> CurentValue, coinsTXT, coinsUpgrade;
    engine::Ref<engine::SceneObject> upgradeCharacter, priceIcon, rentIcon, adButton, nextMen;
    engine::Ref<engine::Text> rentAmountTXT;
    /// Per character id; only the current id's entry shows while the character is usable.
    std::vector<engine::Ref<engine::SceneObject>> characterUpgradeLoader;
    engine::Ref<engine::Button> gameStart, carSelectionButton;
    engine::Color startOn = engine::Color::white();
    engine::Color startOff{0.5f, 0.5f, 0.5f, 1};
    /// 0 the locked look, 1 the normal look, put on every image of a preview.
    std::vector<std::shared_ptr<engine::Material>> characterMat;
    std::vector<std::shared_ptr<engine::AudioClip>> characterVoices;
    engine::Ref<engine::AudioSource> characterAudio;
    std::vector<int> itemsPrice;
    engine::Ref<ItemSelect> carSelect;

    // --- state ---
    int id = 0;
    int nextItemID = 1, PrevItemID = -1;
    bool locked = false;

    void NextCharacter();
    void PrevCharacter();
    void Buy();
    /// Confirms a usable character and moves on to `nextMen`.
    void SelectCurrent();
    /// Rents the current character for the next race (the "CHARACTER" video reward).
    void RV_AdGiftCharacter();
    /// Ends a rent when a race starts; "CharacterID" keeps the rented id for that race.
    void RemoveGiftCharacter();
    /// Shows the current preview with its look and refreshes the coin text.
    void CurrentCharacterGRPSet();
    /// Hides every current preview.
    void ResetCars();

    bool IsUsable(int h) const { return Keys::Character(h).Get() == kUsable; }

    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnDestroyed() override;

  private:
    void Open(bool enabling);
    void ManageCharacterButtons();
    void ShowSides();
    void ShowPrice();
    void SetStart(bool on);
    void LookOf(int h, int look);
    void TellGarage();
    void PlayVoice();
    engine::Routine MenuMusicDip();
    engine::RoutineHandle dip_;
    bool started_ = false;
};

}  // namespace game
