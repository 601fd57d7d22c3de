// Labels that fit: every phrase of the localisation tables, in English and in Hindi, laid
// out in the widget that shows it, in the scenes as the game's own builders make them (the
// boot scene, the main menu with all its panels, a first race with its panels and the coin
// store). A text fits when its block lies inside its own rectangle and inside the picture
// it is drawn on. Also: no English left in a Hindi screen, and no two buttons on one screen
// on top of each other. The test prints, per language, what it checked and the tightest fits.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/storage/json_file.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/progress/character_select.h"
#include "game/progress/item_select.h"
#include "game/progress/theme_names.h"
#include "game/race/death_reason.h"
#include "game/race/game_manager.h"
#include "game/rivals/set_players_name.h"
#include "game/services/ad_button_visibility.h"
#include "game/shell/character_selection.h"
#include "game/shell/controls_menu.h"
#include "game/shell/daily_bonus_value.h"
#include "game/shell/settings_menu.h"
#include "tests/game/scenario/scenario_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

/// A screen rectangle in pixels.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    bool Inside(const Box& o, float tol) const {
        return x0 >= o.x0 - tol && x1 <= o.x1 + tol && y0 >= o.y0 - tol && y1 <= o.y1 + tol;
    }
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box ScreenBox(const RectTransform& r) {
    Vec2 c[4];
    r.GetWorldCorners(c);
    return {std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
            std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
}

/// Where the text's block is drawn: its preferred size placed in its rectangle by its
/// alignment, in screen pixels.
Box BlockBox(Text& t) {
    const RectTransform& r = RectTransform::Of(t.gameObject());
    const Box rect = ScreenBox(r);
    const UiRect local = r.rect();
    const Vec2 size = t.PreferredSize();
    const float kx = local.width() > 0 ? rect.w() / local.width() : 1;
    const float ky = local.height() > 0 ? rect.h() / local.height() : 1;
    const float w = size.x * kx, h = size.y * ky;
    const int a = static_cast<int>(t.alignment), col = a % 3, row = a / 3;
    Box b;
    b.x0 = col == 0 ? rect.x0 : col == 1 ? (rect.x0 + rect.x1 - w) / 2 : rect.x1 - w;
    b.y1 = row == 0 ? rect.y1 : row == 1 ? (rect.y0 + rect.y1 + h) / 2 : rect.y0 + h;
    b.x1 = b.x0 + w;
    b.y0 = b.y1 - h;
    return b;
}

bool Seen(const Image& img) { return img.enabled() && img.color.a >= 0.5f; }

/// The picture a text is drawn on (its parent's own picture, or the "Back" its parent group
/// is drawn on), as the builders' text style finds it; null over the game world. The box
/// of a picture that keeps its aspect is the drawn part.
const Image* ShapeOf(const Text& t, Box& box) {
    for (const Transform* a = t.transform().parent(); a; a = a->parent()) {
        // A page behind a mask (a scroll view's) is laid out on its own.
        if (a->gameObject().GetComponent<RectMask>()) return nullptr;
        const Image* img = a->gameObject().GetComponent<Image>();
        if (!img || !Seen(*img)) {
            const Transform* back = a->Find("Back");
            img = back && back->parent() == a ? back->gameObject().GetComponent<Image>() : nullptr;
            if (img && !Seen(*img)) img = nullptr;
        }
        if (!img) continue;
        box = ScreenBox(RectTransform::Of(const_cast<SceneObject&>(img->gameObject())));
        if (img->preserveAspect && img->sprite.rect.h > 0 && box.h() > 0) {
            const float aspect = static_cast<float>(img->sprite.rect.w) / img->sprite.rect.h;
            if (box.w() / box.h() > aspect) {
                const float w = box.h() * aspect;
                box.x0 += (box.w() - w) / 2;
                box.x1 = box.x0 + w;
            } else {
                const float h = box.w() / aspect;
                box.y0 += (box.h() - h) / 2;
                box.y1 = box.y0 + h;
            }
        }
        return img;
    }
    return nullptr;
}

std::string PathOf(const SceneObject& o) { return o.transform().Path(); }

/// Arguments for a phrase: the widget's own, and wide stand-ins for any it lacks.
std::vector<std::string> ArgsFor(std::vector<std::string> given) {
    while (given.size() < 4) given.push_back("88888");
    return given;
}

struct Fit {
    std::string phrase, widget;
    float use = 0;  ///< the larger of the width and height the block takes of its room
};

struct Findings {
    std::set<std::string> phrases;                              ///< phrases laid out
    int layouts = 0;                                            ///< phrase x widget pairs
    std::map<std::pair<std::string, std::string>, float> fits;  ///< (phrase, widget) → use
    std::vector<std::string> misfits, english;
};

/// What the game's components may show in a widget besides its built phrase.
std::map<const Text*, std::vector<std::string>> LaterPhrases() {
    std::map<const Text*, std::vector<std::string>> out;
    auto add = [&](const Text* t, std::initializer_list<std::string> phrases) {
        if (t) out[t].insert(out[t].end(), phrases.begin(), phrases.end());
    };
    auto textOf = [](const Ref<LocalizedText>& l) -> const Text* {
        return l ? l->GetComponent<Text>() : nullptr;
    };
    const std::initializer_list<std::string> themes = {
        game::ThemeNamePhrase(0), game::ThemeNamePhrase(1), game::ThemeNamePhrase(2),
        game::ThemeNamePhrase(3)};
    if (game::GameManager* gm = game::GameManager::instance) {
        add(textOf(gm->gameOver),
            {"SaveTavik", "SaveMirra", "SaveBendo", "SaveRaskoGang", "OutOfFuel"});
        add(textOf(gm->reviveMessage), {"Revive", "FuelRefill"});
        for (const Ref<LocalizedText>* reason : {&gm->reviveReason, &gm->resultReason})
            add(textOf(*reason), {game::kReasonWater, game::kReasonPit, game::kReasonSpikes,
                                  game::kReasonRocks, game::kReasonOutOfFuel});
        add(textOf(gm->awardedMsg), {"AirTime", "GotRoll"});
        add(gm->themeNameSetTXTPRO.get(), themes);
    }
    for (auto* v : SceneObject::FindObjectsOfType<game::AdButtonVisibility>(true))
        add(textOf(v->textPrice), {"Rent", "NoAds"});
    for (auto* c : SceneObject::FindObjectsOfType<game::ControlsMenu>(true))
        add(textOf(c->message), {"PressAKey", "KeyTaken", "KeyBound"});
    for (auto* s : SceneObject::FindObjectsOfType<game::SettingsMenu>(true))
        add(s->currentQuality.get(), {"QualityLow", "QualityMedium", "QualityHigh"});
    for (auto* d : SceneObject::FindObjectsOfType<game::DailyBonusValue>(true))
        add(textOf(d->nextLine), {"DailyGiftWaiting"});
    const std::initializer_list<std::string> drivers = {"CharacterTavik", "CharacterMirra",
                                                        "CharacterBendo", "CharacterRasko"};
    for (auto* n : SceneObject::FindObjectsOfType<game::SetPlayersName>(true))
        add(n->playerName.get(), drivers);
    for (auto* r : SceneObject::FindObjectsOfType<game::CharacterSelect>(true))
        add(r->charactersName.get(), drivers);
    for (auto* h : SceneObject::FindObjectsOfType<game::CharacterSelection>(true))
        add(h->themeNameTXT.get(), themes);
    for (auto* g : SceneObject::FindObjectsOfType<game::ItemSelect>(true)) {
        std::vector<std::string> cars;
        for (int c = 0; c < game::kHeroCarCount; ++c) cars.push_back("Car" + std::to_string(c));
        for (int c = 0; c < game::kRivalCarCount; ++c)
            cars.push_back("RivalCar" + std::to_string(c));
        if (const Text* t = textOf(g->carNameTXT))
            out[t].insert(out[t].end(), cars.begin(), cars.end());
    }
    return out;
}

/// Lays out every phrase of every text of the loaded scene in the current language.
void LayOut(Findings& f, const std::string& language) {
    const auto later = LaterPhrases();
    // Latin letters that are words (three or more), in a text that is no phrase.
    static const std::regex word("[A-Za-z]{3,}");
    for (Text* t : SceneObject::FindObjectsOfType<Text>(true)) {
        const Canvas* canvas = t->gameObject().GetComponentInParent<Canvas>(true);
        if (!canvas) continue;
        // A world canvas's texts (name tags, road signs) are measured in metres: they are
        // only read for English left in a Hindi screen.
        const bool onScreen = canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
        const std::string before = t->text();
        std::vector<std::pair<std::string, std::vector<std::string>>> shown;
        auto* lt = t->GetComponent<LocalizedText>();
        if (lt && !lt->phrase.empty()) shown.push_back({lt->phrase, lt->arguments});
        if (auto it = later.find(t); it != later.end())
            for (const std::string& p : it->second) shown.push_back({p, {}});
        const std::string widget = PathOf(t->gameObject());
        if (shown.empty()) {
            if (before.empty()) continue;
            if (language == "Hindi" && std::regex_search(before, word))
                f.english.push_back(widget + " shows \"" + before + "\"");
            shown.push_back({"", {}});
        }
        if (!onScreen) continue;
        for (const auto& [phrase, args] : shown) {
            if (!phrase.empty()) {
                t->SetText(Localization::Get(phrase, ArgsFor(args)));
                f.phrases.insert(phrase);
            }
            if (t->text().empty()) continue;
            ++f.layouts;
            const Box rect = ScreenBox(RectTransform::Of(t->gameObject()));
            const Box block = BlockBox(*t);
            const std::string what =
                (phrase.empty() ? "\"" + t->text() + "\"" : phrase) + " in " + widget;
            const float use = std::max(rect.w() > 0 ? block.w() / rect.w() : 9.f,
                                       rect.h() > 0 ? block.h() / rect.h() : 9.f);
            float& best = f.fits[{phrase.empty() ? t->text() : phrase, widget}];
            best = std::max(best, use);
            constexpr float kTolerance = 1.5f;  // screen pixels
            if (!block.Inside(rect, kTolerance))
                f.misfits.push_back(what + ": " + std::to_string(static_cast<int>(block.w())) +
                                    "x" + std::to_string(static_cast<int>(block.h())) +
                                    " px in a rectangle of " +
                                    std::to_string(static_cast<int>(rect.w())) + "x" +
                                    std::to_string(static_cast<int>(rect.h())));
            Box shape;
            if (const Image* img = ShapeOf(*t, shape); img && !block.Inside(shape, kTolerance))
                f.misfits.push_back(what + ": spills out of its picture " +
                                    PathOf(img->gameObject()) + " (" + img->sprite.name + ")");
        }
        t->SetText(before);
    }
}

/// Buttons the player sees at once that lie on each other (a button inside another one,
/// its own part, is not counted).
std::vector<std::string> Overlaps() {
    std::vector<std::pair<Button*, Box>> seen;
    for (Button* b : SceneObject::FindObjectsOfType<Button>())
        if (b->gameObject().activeInHierarchy() && b->isActiveAndEnabled())
            seen.push_back({b, ScreenBox(RectTransform::Of(b->gameObject()))});
    std::vector<std::string> out;
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) {
            const Transform& a = seen[i].first->transform();
            const Transform& b = seen[j].first->transform();
            if (a.IsChildOf(b) || b.IsChildOf(a)) continue;
            if (seen[i].second.Overlaps(seen[j].second))
                out.push_back(PathOf(seen[i].first->gameObject()) + " on " +
                              PathOf(seen[j].first->gameObject()));
        }
    return out;
}

class LabelFitTest : public scenario::ScenarioTest {
  protected:
    /// What a look runs on: a fresh data folder in `language`, the boot scene, a scene or a
    /// level, a timeline of clicks, the autopilot; the look comes at `frame`, or at the
    /// first frame from then on where `ready` holds, and ends the run.
    struct Run {
        std::string scene;
        int level = -1;
        long long frame = 0;
        std::string timeline;
        std::string language = "English";
        bool autopilot = false;
        std::function<bool()> ready;
        int width = 1280, height = 720;  ///< the screen, pixels
    };
    static Run At(std::string scene, int level, long long frame, std::string timeline = "",
                  std::string language = "English") {
        Run r;
        r.scene = std::move(scene);
        r.level = level;
        r.frame = frame;
        r.timeline = std::move(timeline);
        r.language = std::move(language);
        return r;
    }
    void Look(const Run& run, const std::function<void()>& look) {
        fs::remove_all(dir / "data");
        Prefs::Open((dir / "data").string());
        Prefs::SetString(Localization::kLanguageKey, run.language);
        Prefs::Close();
        app::Options o;
        o.headless = true;
        o.scene = run.scene;
        o.level = run.level;
        o.autopilot = run.autopilot;
        o.width = run.width;
        o.height = run.height;
        o.now = "2027-01-05T10:00:00";
        o.dataDir = (dir / "data").string();
        o.seconds = 300;
        if (!run.timeline.empty()) {
            std::ofstream(dir / "input.json") << run.timeline;
            o.inputFile = (dir / "input.json").string();
        }
        bool looked = false;
        o.afterFrame = [&](long long n) {
            if (n < run.frame || (run.ready && !run.ready())) return true;
            look();
            looked = true;
            return false;
        };
        EXPECT_EQ(app::RunGame(o).exitCode, 0);
        EXPECT_TRUE(looked) << run.scene << run.level;
    }
};

TEST_F(LabelFitTest, EveryPhraseFitsItsWidgetInBothLanguages) {
    std::map<std::string, Findings> byLanguage;
    // Each scene as it is built for a player of each language: the boot scene (splash and
    // language window), the hub with every panel, the first race (HUD, tutorial, panels,
    // coin store), on the default window and on the reference screen (texts are drawn at
    // the screen's own pixel size).
    for (const char* language : {"English", "Hindi"})
        for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
            auto look = [&] {
                Localization::SetLanguage(language);  // the boot's window asks in any language
                LayOut(byLanguage[language], language);
            };
            for (Run run : {At("", -1, 20, "", language), At("MainMenu", -1, 30, "", language),
                            At("", 0, 120, "", language)}) {
                run.width = w;
                run.height = h;
                Look(run, look);
            }
        }

    nlohmann::ordered_json table;
    ASSERT_TRUE(JsonFile::Read(Application::AssetPath("localization/English.json"), table));
    // Phrases no widget shows: the local notifications' texts (the system draws them).
    const std::set<std::string> elsewhere = {"NotificationTitle", "NotificationDaily",
                                             "NotificationReminder", "NotificationFuel"};
    for (const auto& [language, f] : byLanguage) {
        std::vector<Fit> fits;
        for (const auto& [key, use] : f.fits) fits.push_back({key.first, key.second, use});
        std::sort(fits.begin(), fits.end(),
                  [](const Fit& a, const Fit& b) { return a.use > b.use; });
        std::printf(
            "[%s] %zu phrases laid out in %zu widgets (%d layouts); %zu misfits; %zu "
            "English texts\n",
            language.c_str(), f.phrases.size(), f.fits.size(), f.layouts,
            std::set<std::string>(f.misfits.begin(), f.misfits.end()).size(),
            std::set<std::string>(f.english.begin(), f.english.end()).size());
        for (size_t i = 0; i < fits.size() && i < 6; ++i)
            std::printf("[%s]   tightest: %-18s %3.0f %% of %s\n", language.c_str(),
                        fits[i].phrase.c_str(), 100 * fits[i].use, fits[i].widget.c_str());
        for (const std::string& m : std::set<std::string>(f.misfits.begin(), f.misfits.end()))
            ADD_FAILURE() << "[" << language << "] " << m;
        for (const std::string& e : std::set<std::string>(f.english.begin(), f.english.end()))
            ADD_FAILURE() << "[" << language << "] " << e;
        // Phrases of the table that no screen of these scenes shows (kept for screens to
        // come, or left over): listed, so a phrase that should show is easy to spot.
        std::string unused;
        int count = 0;
        for (const auto& [phrase, text] : table.items())
            if (!f.phrases.count(phrase) && !elsewhere.count(phrase)) {
                unused += " " + phrase;
                ++count;
            }
        std::printf("[%s] %d phrases on no screen:%s\n", language.c_str(), count, unused.c_str());
    }
}

TEST_F(LabelFitTest, NoTwoButtonsOnAScreenLieOnEachOther) {
    // The win panel once it has come in (its stars lit).
    auto won = [] {
        game::GameManager* gm = game::GameManager::instance;
        return gm && gm->youWinMenu && gm->youWinMenu->activeInHierarchy() && gm->winButtonGRP &&
               gm->winButtonGRP->activeInHierarchy();
    };
    Run win = At("", 0, 0);
    win.autopilot = true;
    win.ready = won;
    const std::pair<const char*, Run> screens[] = {
        {"the hub", At("MainMenu", -1, 60)},
        {"the settings", At("MainMenu", -1, 100, R"([{"frame": 40, "button": "SettingsButton"}])")},
        {"the coin store", At("MainMenu", -1, 100, R"([{"frame": 40, "button": "ShopButton"}])")},
        {"the level list", At("MainMenu", -1, 100, R"([{"frame": 40, "button": "Theme0"}])")},
        {"the pause menu", At("", 1, 300, R"([{"frame": 200, "key": "back"}])")},
        {"the race's coin store",
         At("", 1, 360,
            R"([{"frame": 200, "key": "back"}, {"frame": 260, "button": "PauseShopButton"}])")},
        {"the win panel", win},
    };
    for (const auto& [name, run] : screens) {
        SCOPED_TRACE(name);
        Look(run, [] {
            for (const std::string& o : Overlaps()) ADD_FAILURE() << o;
        });
    }
}

}  // namespace
