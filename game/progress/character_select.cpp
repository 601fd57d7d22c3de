/*
 * Runs the character roster: browsing, buying, renting and confirming. `id` is the character on
 * show, while the keys hold what persists: coins, usable flags, rents and the chosen character.
 * Each browsing step changes `id` and then redraws the neighbours, the buttons, the current figure
 * and the price. ManageCharacterButtons decides `locked`, which the figure's look and
 * SelectCurrent rely on, and it also stores a usable character as the chosen one, so merely
 * browsing to it selects it.
 */
#include "game/progress/character_select.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progress/item_select.h"
#include "game/progress/stored_index.h"
#include "game/rivals/driver_names.h"

namespace game {

using namespace engine;

namespace {

void SetShown(const Ref<SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

/// The roster's buttons lock together: not clickable, and their animators stop.
void SetButtonOpen(const Ref<Button>& b, bool open) {
    // The button reference is optional, and so is an animator on it.
    if (!b) return;
    b->interactable = open;
    if (auto* a = b->GetComponent<Animator>()) a->SetEnabled(open);
}

}  // namespace

void CharacterSelect::OnCreated() { instance = this; }

void CharacterSelect::OnDestroyed() {
    // Another roster may have taken over `instance` by now; its registration must survive this
    // one's end.
    if (instance == this) instance = nullptr;
}

void CharacterSelect::OnStarted() {
    Keys::CharacterMat.Set(1);
    Open(false);
    started_ = true;
}

void CharacterSelect::OnEnabled() {
    // The first enabling comes before the start, which opens the panel itself.
    if (started_) Open(true);
}

void CharacterSelect::Open(bool enabling) {
    if (coinsTXT) coinsTXT->SetText(std::to_string(Keys::Coins.Get()));
    const size_t count = CurrentItems.empty() ? kCharacterCount : CurrentItems.size();
    id = StoredIndex(Keys::CharacterID.Get(), count, "Roster: \"CharacterID\"");
    // A negative result falls back to character 0, as later code uses `id` as an index.
    if (id < 0) id = 0;
    if (id == 0) Keys::Character(0).Set(kUsable);  // character 0 is always usable
    // Steps away and back so that the ordinary browsing path draws the whole panel: 2 goes to 1
    // and back to 2. Character 0 has nothing before it, so it goes to 1 and back instead.
    if (id > 0) {
        PrevCharacter();
        NextCharacter();
    } else {
        NextCharacter();
        PrevCharacter();
    }
    if (enabling) ManageCharacterButtons();
    if (InTable(id, CurrentItems.size())) SetShown(CurrentItems[static_cast<size_t>(id)], true);
    ShowPrice();
}

// --- browsing ---------------------------------------------------------------------------

void CharacterSelect::PrevCharacter() {
    // At the first character `id` stays put, but the panel is still redrawn.
    if (id > 0) {
        --id;
        if (audioSource) audioSource->clip = okClip;
    }
    ShowSides();
    // Has to run before CurrentCharacterGRPSet, which picks the figure's look from the `locked`
    // set here.
    ManageCharacterButtons();
    CurrentCharacterGRPSet();
    ShowPrice();
}

void CharacterSelect::NextCharacter() {
    // Counted as int so that empty lists give a limit of -1 and no step, where an unsigned size
    // would wrap. With four entries `id` stops at 3.
    const int count = static_cast<int>(NextItems.empty() ? CurrentItems.size() : NextItems.size());
    if (id < count - 1) {
        ++id;
        if (audioSource) audioSource->clip = okClip;
    }
    ShowSides();
    ManageCharacterButtons();
    CurrentCharacterGRPSet();
    ShowPrice();
}

void CharacterSelect::ShowSides() {
    // At either end one neighbour falls outside its list: for id 0 PrevItemID is -1, which matches
    // no entry, so nothing is shown on that side.
    nextItemID = id + 1;
    PrevItemID = id - 1;
    for (size_t i = 0; i < NextItems.size(); ++i)
        SetShown(NextItems[i], static_cast<int>(i) == nextItemID);
    for (size_t i = 0; i < PrevItems.size(); ++i)
        SetShown(PrevItems[i], static_cast<int>(i) == PrevItemID);
}

void CharacterSelect::ManageCharacterButtons() {
    // A locked character returns early and so never reaches the lines below that store the choice
    // and inform the garage. The previously stored choice therefore stands while the player looks
    // at locked ones.
    if (!IsUsable(id)) {
        const int rents = Keys::CharacterRentCount(id).Get();
        if (characterAudio && characterAudio->isPlaying()) characterAudio->Stop();
        SetShown(upgradeCharacter, false);
        // The rival group (id 3) is never rented.
        SetShown(rentIcon, id < 3 && rents > 0);
        if (rentAmountTXT && id < 3 && rents > 0) rentAmountTXT->SetText(std::to_string(rents));
        SetShown(adButton, false);
        SetShown(priceIcon, true);
        for (const auto& loader : characterUpgradeLoader) SetShown(loader, false);
        SetStart(false);
        SetButtonOpen(carSelectionButton, false);
        locked = true;
        return;
    }
    SetShown(upgradeCharacter, true);
    SetShown(adButton, false);
    SetShown(priceIcon, false);
    SetShown(rentIcon, false);
    SetStart(true);
    SetButtonOpen(carSelectionButton, true);
    locked = false;
    for (size_t i = 0; i < characterUpgradeLoader.size(); ++i)
        SetShown(characterUpgradeLoader[i], static_cast<int>(i) == id);
    Keys::CharacterID.Set(id);
    TellGarage();
    PlayVoice();
}

void CharacterSelect::CurrentCharacterGRPSet() {
    if (coinsTXT) coinsTXT->SetText(std::to_string(Keys::Coins.Get()));
    for (size_t i = 0; i < CurrentItems.size(); ++i) {
        if (!CurrentItems[i]) continue;
        if (static_cast<int>(i) == id) {
            CurrentItems[i]->SetActive(true);
            if (charactersName) ShowDriverName(*charactersName, CurrentItems[i]->name);
            // Look 0 is for a locked character and look 1 for a usable one; both index
            // `characterMat`.
            LookOf(static_cast<int>(i), locked ? 0 : 1);
        } else {
            LookOf(static_cast<int>(i), 0);
            CurrentItems[i]->SetActive(false);
        }
    }
}

void CharacterSelect::ResetCars() {
    for (const auto& item : CurrentItems) SetShown(item, false);
}

// --- buying and renting -------------------------------------------------------------------

void CharacterSelect::Buy() {
    // Prevents charging again for a character that can already be used.
    if (IsUsable(id)) return;
    if (!InTable(id, itemsPrice.size())) {
        Log::Warning(Str("Roster: character ", id, " has no price; not for sale"));
        return;
    }
    const int price = itemsPrice[static_cast<size_t>(id)];
    const int coins = Keys::Coins.Get();
    // Having exactly the price is enough: 500 coins buy a character at 500 and leave 0. On a
    // shortfall nothing is stored; only the notification is triggered.
    if (coins < price) {
        if (noSamosaAnim) noSamosaAnim->SetTrigger("Notification");
        return;
    }
    Keys::Coins.Set(coins - price);
    Keys::Character(id).Set(kUsable);
    Keys::CharacterID.Set(id);
    TellGarage();
    Keys::Unlock(id).Set(1);
    // This flag marks a purchase: RemoveGiftCharacter checks it and leaves a bought character
    // alone.
    Keys::UnlockCharacter(id).Set(1);

    SetShown(upgradeCharacter, true);
    if (gameStart) gameStart->Select();
    SetShown(priceIcon, false);
    SetShown(rentIcon, false);
    SetStart(true);
    SetButtonOpen(carSelectionButton, true);
    locked = false;
    PlayVoice();

    const std::string shown = std::to_string(Keys::Coins.Get());
    if (coinsTXT) coinsTXT->SetText(shown);
    if (coinsUpgrade) coinsUpgrade->SetText(shown);
    LookOf(id, 1);
    for (size_t i = 0; i < characterUpgradeLoader.size(); ++i)
        SetShown(characterUpgradeLoader[i], static_cast<int>(i) == id);
    Keys::TotalCoinSpent.Add(price);
}

// Makes the character on show usable without coins and uses up one stored rent if there is one: 2
// becomes 1, while 0 stays 0 and the character is granted all the same. The panel is then updated
// as after a purchase, but the rent can be withdrawn by RemoveGiftCharacter.
void CharacterSelect::RV_AdGiftCharacter() {
    Keys::Character(id).Set(kUsable);
    Keys::CharacterID.Set(id);
    Keys::Unlock(id).Set(1);  // a rent never sets the bought flag
    const IntKey rents = Keys::CharacterRentCount(id);
    const int r = rents.Get();
    if (r > 0) {
        Log::Debug(Str("RentCountBeforeSave ", r));
        rents.Set(r - 1);
    }
    Log::Debug(Str("RentCount ", rents.Get()));
    TellGarage();

    SetShown(upgradeCharacter, true);
    SetShown(priceIcon, false);
    SetShown(adButton, false);
    SetShown(rentIcon, false);
    SetStart(true);
    SetButtonOpen(carSelectionButton, true);
    locked = false;
    PlayVoice();
    LookOf(id, 1);
    for (size_t i = 0; i < characterUpgradeLoader.size(); ++i)
        SetShown(characterUpgradeLoader[i], static_cast<int>(i) == id);
}

void CharacterSelect::RemoveGiftCharacter() {
    // Character 0 and bought characters cannot be withdrawn.
    if (id == 0 || Keys::UnlockCharacter(id).Get() == 1) return;
    Keys::Character(id).Set(0);
    SetShown(upgradeCharacter, false);
    // Offers the ad in place of the start button, which is disabled below.
    SetShown(adButton, true);
    SetStart(false);
    SetButtonOpen(carSelectionButton, false);
    locked = true;
    LookOf(id, 0);
}

void CharacterSelect::SelectCurrent() {
    if (locked) return;
    // Checks the stored state as well, since `locked` only reflects the last time the buttons were
    // updated.
    if (!IsUsable(id)) {
        if (audioSource) audioSource->clip = errorClip;
        return;
    }
    gameObject().SetActive(false);
    SetShown(nextMen, true);
    Keys::CharacterID.Set(id);
}

// --- helpers ----------------------------------------------------------------------------

void CharacterSelect::ShowPrice() {
    // A character beyond the price table shows an empty text, in line with Buy, which refuses to
    // sell it.
    if (!CurentValue) return;
    CurentValue->SetText(
        InTable(id, itemsPrice.size()) ? std::to_string(itemsPrice[static_cast<size_t>(id)]) : "");
}

void CharacterSelect::SetStart(bool on) {
    if (!gameStart) return;
    gameStart->interactable = on;
    if (auto* img = gameStart->GetComponent<Image>()) img->color = on ? startOn : startOff;
}

void CharacterSelect::LookOf(int h, int look) {
    if (!InTable(h, CurrentItems.size()) || !CurrentItems[static_cast<size_t>(h)]) return;
    // A look without a material, as when `characterMat` is empty, leaves the figure as it is.
    if (!InTable(look, characterMat.size())) return;
    for (Image* img : CurrentItems[static_cast<size_t>(h)]->GetComponentsInChildren<Image>(true))
        img->material = characterMat[static_cast<size_t>(look)];
}

void CharacterSelect::TellGarage() {
    // The assigned garage takes precedence over the registered instance; with neither, only the
    // stored key carries the choice.
    ItemSelect* garage = carSelect ? carSelect.get() : ItemSelect::instance.get();
    if (garage) garage->characterID = id;
}

void CharacterSelect::PlayVoice() {
    if (characterAudio && InTable(id, characterVoices.size()) &&
        characterVoices[static_cast<size_t>(id)]) {
        characterAudio->clip = characterVoices[static_cast<size_t>(id)];
        // The clip is set even when the source cannot play now, and MenuMusicDip takes its waiting
        // time from that clip.
        if (characterAudio->isActiveAndEnabled()) characterAudio->Play();
    }
    // The music dips for the voice line; a running dip starts over.
    if (!gameObject().activeInHierarchy()) return;
    // Left running, the earlier routine would finish its own wait and raise the music in the
    // middle of the new line.
    StopRoutine(dip_);
    dip_ = StartRoutine(MenuMusicDip());
}

Routine CharacterSelect::MenuMusicDip() {
    co_await WaitEndOfFrame();
    SceneObject* music = SceneObject::Find("MenuMusic(Clone)");
    AudioSource* source = music ? music->GetComponent<AudioSource>() : nullptr;
    if (!source) co_return;
    source->SetVolume(0.15f);
    const float seconds =
        characterAudio && characterAudio->clip ? characterAudio->clip->length() : 0;
    co_await WaitSeconds(seconds);
    // The music may have gone with its scene while the line played.
    if (SceneObject* again = SceneObject::Find("MenuMusic(Clone)"))
        if (auto* s = again->GetComponent<AudioSource>()) s->SetVolume(0.5f);
}

}  // namespace game
