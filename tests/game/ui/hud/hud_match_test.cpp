// The in-match display on a real level: the players-left counter and the level timer, kill
// praise counted per frame, the lightning booster and the freeze booster with its end, the
// no-connection popup and the loading animation. Templates come from content.
#include "engine/anim/animator.h"
#include "engine/content/asset_database.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/characters/character.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/ui/hud/bonus_kinds.h"
#include "game/ui/hud/congratulation.h"
#include "game/ui/hud/spinner.h"
#include "game/ui/hud/tracker.h"
#include "game/ui/hud/ui_kill_counter.h"
#include "game/ui/hud/ui_level_info.h"
#include "game/ui/hud/ui_tracker.h"
#include "game/ui/ui_controller.h"
#include "tests/game/match/level_flow_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace brakko::test {
namespace {

// Kills its queued victims by the player during the next frame's Update.
class FrameKiller : public engine::Component {
public:
    // References and not plain pointers: a victim destroyed before the next Update reads as null
    // and is skipped.
    std::vector<engine::Ref<Character>> victims;
    engine::Ref<Character> killer;
    // Killing inside Update puts all queued deaths into one and the same frame, which is what the
    // praise counts by. The killer is used without a check, so it must be set before victims are
    // queued.
    void Update() override {
        for (engine::Ref<Character>& v : victims) {
            if (Character* c = v.Get()) {
                killer->Kill(*c);
            }
        }
        // Emptied so that each victim is killed once and the following frame is free of kills.
        victims.clear();
    }
};

// Adds to the level-flow fixture what the display tests share: placing templates under one screen,
// finding objects by name, and listing and counting the bots of the running level.
class HudMatchTest : public LevelFlowTest {
protected:
    // The template under a full-screen object of the test.
    engine::GameObject* Place(const char* path) {
        engine::Template* t = assets_->LoadTemplate(path);
        // A non-fatal check followed by a null return, because gtest's ASSERT macros cannot be
        // used in a function that returns a value. Callers that need the object check it again.
        EXPECT_NE(t, nullptr) << path;
        if (t == nullptr) {
            return nullptr;
        }
        // Made on the first call and shared by later ones in the same test. The size gives layouts
        // anchored to their parent an area to fill.
        if (screens_ == nullptr) {
            screens_ = world_.CreateObject("Screens");
            screens_->AddComponent<engine::RectTransform>()->sizeDelta = {1920, 1080};
        }
        return assets_->Instantiate(*t, &screens_->transform());
    }

    // Searches depth first, starting with the root itself, and returns the first match, or null
    // when there is none. It walks the transforms without looking at the active flag, so hidden
    // objects are found too. The root must not be null.
    static engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
        if (root->name() == name) {
            return root;
        }
        for (int i = 0; i < root->transform().childCount(); ++i) {
            if (engine::GameObject* o = Find(&root->transform().GetChild(i)->gameObject(), name)) {
                return o;
            }
        }
        return nullptr;
    }

    // Dead bots stay in the result and the order is that of the level's list, so Bots()[1] is the
    // same character before and after Bots()[0] is killed.
    std::vector<Character*> Bots() {
        std::vector<Character*> bots;
        for (const engine::Ref<Character>& c : Level().characters) {
            if (c.Get() != nullptr && !c->IsPlayer()) {
                bots.push_back(c.Get());
            }
        }
        return bots;
    }

    int Dead() {
        int n = 0;
        for (Character* c : Bots()) {
            // The negated flag adds 1 for a dead bot and 0 for a living one; the player is never
            // counted.
            n += !c->IsAlive();
        }
        return n;
    }

    engine::GameObject* screens_ = nullptr;
};

TEST_F(HudMatchTest, EveryTemplateLoadsAndThePointersCoverTheLevelWhileInPlay) {
    // The hook has to be set before Start(), which builds the level with it.
    configure = [](LevelManager& level) { Ring(level, 5); };
    Start();
    for (const char* path :
         {"ui/level_info.json", "ui/time_countdown.json", "ui/congratulation.json",
          "ui/boosters.json", "ui/tracker_pointer.json"}) {
        EXPECT_NE(Place(path), nullptr) << path;
    }
    auto* trackers = Place("ui/trackers.json")->GetComponent<UITracker>();
    // Gives the placed components a frame before the match begins, so that they are running when
    // the state changes.
    Frames(1, 1.0f / 60.0f);
    Level().StartLevel();
    Change(GameState::IN_GAME);
    // Taken by reference, so the size check at the end sees the list as it is then and not as it
    // was at the start of play.
    const std::vector<engine::Ref<Tracker>>& pointers = trackers->trackerAction->trackers;
    ASSERT_EQ(pointers.size(), Level().characters.size());
    for (size_t i = 0; i < pointers.size(); ++i) {
        // Pointer i follows character i, the player included, and all of them are centred on the
        // player.
        EXPECT_EQ(pointers[i]->TrackingTarget(), &Level().characters[i]->gameObject());
        EXPECT_EQ(pointers[i]->CenterObject(), &Level().Player()->gameObject());
        EXPECT_EQ(pointers[i]->transform().parent(), &trackers->transform());
    }
    Frames(1, 1.0f / 60.0f);
    // Leaving play hides the pointers but keeps them in the list for the next time.
    Change(GameState::END_GAME);
    for (const engine::Ref<Tracker>& t : pointers) {
        EXPECT_FALSE(t->gameObject().activeSelf());
    }
    // Entering play again must reuse the five pointers already made; making a new set would leave
    // ten.
    Change(GameState::IN_GAME);
    EXPECT_EQ(pointers.size(), Level().characters.size()) << "the list only grows";
}

TEST_F(HudMatchTest, HeaderCountsPlayersLeftAndLevelNumbers) {
    // The five in the ring include the player, which is why the header starts at four players
    // left.
    configure = [](LevelManager& level) { Ring(level, 5); };
    Start();
    engine::GameObject* root = Place("ui/level_info.json");
    ASSERT_NE(root, nullptr);
    auto* info = root->GetComponent<UILevelInfo>();
    ASSERT_NE(info, nullptr);
    info->Show(true);
    info->Init();
    EXPECT_EQ(info->killCounter->percentageText->text, "<color=yellow>4</color> PLAYERS LEFT");
    EXPECT_EQ(info->currentLevelText->text, "1");
    EXPECT_EQ(info->nextLevelText->text, "2");
    EXPECT_FALSE(info->objBonusTime->activeSelf());
    EXPECT_FALSE(info->objBtnGift->activeSelf()) << "the gift flag is off by default";

    Level().StartLevel();
    Change(GameState::IN_GAME);
    // Checked first because a player who is not allowed to kill would leave the bots alive, and
    // the counter checks below would then fail for the wrong reason.
    ASSERT_TRUE(Level().Player()->CanKill());
    Level().Player()->Kill(*Bots()[0]);
    ASSERT_FALSE(Bots()[0]->IsAlive());
    EXPECT_EQ(info->killCounter->percentageText->text, "<color=yellow>3</color> PLAYERS LEFT");
    EXPECT_EQ(info->killCounter->TotalCharacterDied(), 1);

    info->Init();  // as after a revive: counted again from the level, not twice
    EXPECT_EQ(info->killCounter->percentageText->text, "<color=yellow>3</color> PLAYERS LEFT");
    Level().Player()->Kill(*Bots()[1]);
    // One death came before the second Init and one after it. If Init had started listening twice,
    // this kill would count double and the total would be three.
    EXPECT_EQ(info->killCounter->TotalCharacterDied(), 2);
    Level().Player()->Kill(*Bots()[2]);
    // Three of the four bots are dead by now, so the label has to switch to its singular form.
    EXPECT_EQ(info->killCounter->percentageText->text, "<color=yellow>1</color> PLAYER LEFT")
        << "one is singular";
}

TEST_F(HudMatchTest, TimedLevelShowsTheTimeLeftAsMinutesAndSeconds) {
    configure = [](LevelManager& level) {
        Ring(level, 4);
        level.isTimeLevel = true;
        level.levelTime = 65.0f;
    };
    Start();
    auto* info = Place("ui/level_info.json")->GetComponent<UILevelInfo>();
    info->Init();
    EXPECT_TRUE(info->objBonusTime->activeSelf());
    Level().StartLevel();
    Change(GameState::IN_GAME);
    engine::Text* text = info->killCounter->percentageText.Get();
    // The full time is shown as soon as play starts, before any frame has run.
    EXPECT_EQ(text->text, "01:05");
    // Thirty frames of 0.05 s take 1.5 s off the 65, leaving 63.5, which the label rounds down to
    // 01:03.
    Frames(30, 0.05f);
    EXPECT_EQ(text->text, "01:03");
    Level().Player()->Kill(*Bots()[0]);
    EXPECT_EQ(text->text, "01:03") << "deaths do not count on timed levels";
}

// The clock runs on while the player waits to be revived, and a second Init must pick up that same
// deadline instead of starting again from 20 s.
TEST_F(HudMatchTest, AfterARevivesTheTimerShowsTheMatchsRealDeadline) {
    configure = [](LevelManager& level) {
        Ring(level, 4);
        level.isTimeLevel = true;
        level.levelTime = 20.0f;
    };
    Start();
    auto* info = Place("ui/level_info.json")->GetComponent<UILevelInfo>();
    info->Init();
    Level().StartLevel();
    Change(GameState::IN_GAME);
    engine::Text* text = info->killCounter->percentageText.Get();
    Frames(220, 0.05f);  // 11 s
    EXPECT_EQ(text->text, "00:09");
    Change(GameState::REVIVE);  // the player died and watched the revive video
    // One second passes in the revive state: 11 s plus 1 s leaves 8 of the 20. A clock that paused
    // would still show 00:09, and one restarted by Init 00:20.
    Frames(20, 0.05f);
    Level().Revive();
    info->Init();
    Change(GameState::IN_GAME);
    EXPECT_EQ(text->text, "00:08") << "the deadline did not move";
    // Another 7.5 s bring the clock to 19.5 s. The half second left is rounded down to 00:00 while
    // the match is still undecided.
    Frames(150, 0.05f);  // 19.5 s
    EXPECT_EQ(text->text, "00:00");
    EXPECT_EQ(Level().Result, LevelResult::NotDecided);
    // This second takes the clock to 20.5 s, past the deadline, and with the player alive the
    // result is a win.
    Frames(20, 0.05f);
    EXPECT_EQ(Level().Result, LevelResult::Win) << "the match ends when the clock reads zero";
}

TEST_F(HudMatchTest, KillPraiseCountsThePlayersKillsOfOneFrame) {
    configure = [](LevelManager& level) { Ring(level, 6); };
    Start();
    engine::GameObject* root = Place("ui/congratulation.json");
    ASSERT_NE(root, nullptr);
    auto* praise = root->GetComponent<Congratulation>();
    auto* killer = world_.CreateObject("Killer")->AddComponent<FrameKiller>();
    Frames(1, 1.0f / 60.0f);  // the praise attaches itself on its first frame
    Level().StartLevel();
    Change(GameState::IN_GAME);
    // Set before any victim is queued, since the component uses its killer as soon as there is
    // someone to kill.
    killer->killer = Level().Player();
    const std::vector<std::string>& singles = praise->singleKillSprites;
    engine::Text* word = praise->image.Get();

    struct Case {
        int kills;
        std::string expected;  // empty: any single-kill praise
    };
    const std::vector<std::string>& multi = praise->multiKillSprites;
    // The multi-kill words start at two kills, so the index is the number of kills minus two: 2
    // gives entry 0 and 4 gives entry 2.
    for (const Case& c : {Case{1, ""}, Case{2, multi[0]}, Case{3, multi[1]}, Case{4, multi[2]}}) {
        // The ring has only five bots while the four cases need ten kills, so the dead are revived
        // between cases. SetCanDie(true) makes sure each of them can be killed again.
        for (Character* bot : Bots()) {
            if (!bot->IsAlive()) {
                bot->Revive();
            }
            bot->SetCanDie(true);
        }
        std::vector<Character*> bots = Bots();
        for (int i = 0; i < c.kills; ++i) {
            killer->victims.emplace_back(bots[size_t(i)]);
        }
        // Cleared so that a word left from the case before cannot satisfy the check.
        word->text.clear();
        Frames(1, 1.0f / 60.0f);
        if (c.expected.empty()) {
            EXPECT_TRUE(std::ranges::find(singles, word->text) != singles.end()) << word->text;
            // The holder is centred for a single kill and moved 100 to the right for a multi-kill,
            // so every case checks that the position was set anew.
            EXPECT_EQ(praise->imageHolder->anchoredPosition, glm::vec2(0.0f));
        } else {
            EXPECT_EQ(word->text, c.expected) << c.kills << " kills";
            EXPECT_EQ(praise->imageHolder->anchoredPosition, glm::vec2(100.0f, 0.0f));
        }
        // A frame without kills separates this case from the next.
        Frames(1, 1.0f / 60.0f);
    }

    // Three kills in three frames: three single praises.
    for (Character* bot : Bots()) {
        if (!bot->IsAlive()) {
            bot->Revive();
        }
        bot->SetCanDie(true);
    }
    int singlesShown = 0;
    for (int i = 0; i < 3; ++i) {
        // Killed bots keep their place in the list, so index i picks a living bot each time.
        killer->victims.emplace_back(Bots()[size_t(i)]);
        word->text.clear();
        Frames(1, 1.0f / 60.0f);
        singlesShown += std::ranges::find(singles, word->text) != singles.end();
    }
    EXPECT_EQ(singlesShown, 3);
    // The count belongs to the last frame alone: three kills spread over three frames leave it at
    // 1, not 3.
    EXPECT_EQ(praise->Action()->currentFrameKill, 1);
}

// The number of living characters, with the player among them, and the number of bots the strike
// has to kill.
struct StrikeCase {
    int alive;
    int struck;
};

class LightningStrike : public HudMatchTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(LightningStrike, StrikesAtMostHalfTheLivingPlusOne) {
    // GetParam() is static, so this lambda needs no capture.
    configure = [](LevelManager& level) { Ring(level, GetParam().alive); };
    Start();
    Level().StartLevel();
    Change(GameState::IN_GAME);
    // The number of victims is worked out from this count, so the case means nothing unless the
    // level starts with it.
    ASSERT_EQ(Level().CharacterAliveCount, GetParam().alive);
    engine::GameObject* o = world_.CreateObject("Lightning");
    o->AddComponent<engine::RectTransform>();
    // Applied directly, without a button or a frame; the deaths must have happened when the call
    // returns.
    o->AddComponent<LightningStrikeBonusUI>()->Apply();
    EXPECT_EQ(Dead(), GetParam().struck);
    EXPECT_TRUE(Level().Player()->IsAlive());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LightningStrikeBonusUI::kFlag), 1);
}

// One odd and one even number fix the rounding: 7 / 2 + 1 is 4 with the half dropped, and 10 / 2 +
// 1 is 6.
INSTANTIATE_TEST_SUITE_P(Alive, LightningStrike,
                         ::testing::Values(StrikeCase{7, 4}, StrikeCase{10, 6}));

TEST_F(HudMatchTest, FreezeIsFreeOnceEndsAfterFiveSecondsAndShowsItsBadgeFromTheNextMatch) {
    // Names a log line that using the freeze is expected to produce in this test.
    expectedLog_.push_back("no ice template");
    Start();
    engine::GameObject* root = Place("ui/boosters.json");
    ASSERT_NE(root, nullptr);
    engine::GameObject* freezeObject = Find(root, "FreezeBonus");
    ASSERT_NE(freezeObject, nullptr);
    freezeObject->SetActive(true);
    auto* freeze = freezeObject->GetComponent<FreezeBonusUI>();
    engine::GameObject* badge = freeze->objIcon.Get();

    Level().StartLevel();
    Change(GameState::PRE_START_GAME);
    EXPECT_TRUE(freeze->IsFree());
    EXPECT_FALSE(badge->activeSelf());
    // Goes through the button's own event, so the link from press to freeze is tested as well. The
    // bots must be frozen before another frame runs.
    freeze->button->onClick.Raise();
    EXPECT_FALSE(freeze->IsFree());
    for (Character* bot : Bots()) {
        EXPECT_FALSE(bot->CanMove()) << "frozen";
    }
    EXPECT_FALSE(badge->activeSelf()) << "the badge changes only when the button shows again";
    // The two runs check half a second before and half a second after the 5 s limit, which leaves
    // room for frame rounding on both sides.
    RunFrames(270);  // 4.5 s
    for (Character* bot : Bots()) {
        EXPECT_FALSE(bot->CanMove()) << "still frozen at 4.5 s";
    }
    RunFrames(60);  // 5.5 s: the promised 5 seconds are over
    for (Character* bot : Bots()) {
        EXPECT_TRUE(bot->CanMove()) << "thawed after its time";
        // Thawing has to bring back the animation together with the movement.
        EXPECT_TRUE(bot->AliveAnimator()->enabled());
    }

    Change(GameState::END_GAME);
    // The badge is brought up to date when the button is shown, so the object is activated again
    // before the next match is announced.
    freezeObject->SetActive(true);
    Change(GameState::PRE_START_GAME);
    EXPECT_TRUE(badge->activeSelf());
}

TEST_F(HudMatchTest, TheNoConnectionPopupAndTheLoadingAnimationShowAndTurnWhileTimeStands) {
    Start();
    engine::GameObject* popup = Place("ui/no_internet.json");
    engine::GameObject* loading = Place("ui/loading.json");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(loading, nullptr);
    for (engine::GameObject* o : {popup, loading}) {
        o->SetActive(false);  // as the main scene places them
    }
    ui_->PopupNotiNoInternet = popup;
    ui_->Loading = loading;

    const auto spinnerOf = [](engine::GameObject* root) {
        Spinner* spinner = root->GetComponentInChildren<Spinner>(true);
        EXPECT_NE(spinner, nullptr) << root->name();
        return spinner;
    };
    const auto texts = [](engine::GameObject* root) {
        std::vector<engine::Text*> found;
        root->GetComponentsInChildren(found, true);
        std::string all;
        for (engine::Text* t : found) {
            // The separator keeps the end of one label and the start of the next from forming a
            // phrase that neither contains.
            all += t->text + "|";
        }
        return all;
    };
    // With the scale at zero, scaled time stands still, so a spinner driven by it would not move
    // in the ten frames below.
    engine::Time::SetTimeScale(0.0f);  // the network check freezes the game
    ui_->ActivePopupNotiNoInternet(true);
    ui_->OpenLoading(true);
    for (engine::GameObject* root : {popup, loading}) {
        SCOPED_TRACE(root->name());
        EXPECT_TRUE(root->activeInHierarchy());
        Spinner* spinner = spinnerOf(root);
        ASSERT_NE(spinner, nullptr);
        const glm::quat before = spinner->transform().localRotation();
        Frames(10, 1.0f / 60.0f);
        // The dot product of two unit quaternions is the cosine of half the angle between them,
        // and abs() is needed because q and -q are the same rotation. Below 0.9999 means a turn of
        // more than about 1.6 degrees.
        EXPECT_LT(std::abs(glm::dot(before, spinner->transform().localRotation())), 0.9999f)
            << "it turns on real time";
    }
    EXPECT_NE(texts(popup).find("NO INTERNET"), std::string::npos) << texts(popup);
    EXPECT_NE(texts(loading).find("LOADING"), std::string::npos) << texts(loading);
    // The popup's backdrop takes every press: nothing under it can be touched.
    std::vector<engine::Image*> images;
    popup->GetComponentsInChildren(images, true);
    // One image is enough, if it receives presses and its anchors run from corner to corner of its
    // parent.
    EXPECT_TRUE(std::any_of(images.begin(), images.end(), [](engine::Image* i) {
        auto* r = i->GetComponent<engine::RectTransform>();
        return i->raycastTarget && r->anchorMin == glm::vec2(0.0f) &&
               r->anchorMax == glm::vec2(1.0f);
    }));
    ui_->ActivePopupNotiNoInternet(false);
    ui_->OpenLoading(false);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(loading->activeSelf());
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

// Reads the scene as plain JSON without building a world, so it needs no fixture.
TEST(MainScene, PlacesTheNoConnectionPopupAndTheLoadingAnimation) {
    std::ifstream in(std::string(BRAKKO_CONTENT_DIR) + "/scenes/main.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::map<std::string, std::string> templates;
    for (const nlohmann::json& o : scene["objects"]) {
        // An object without a template is stored with an empty one, while the id has no default
        // and must be present on each object.
        templates[o["id"].get<std::string>()] = o.value("template", "");
    }
    // Looking up an id that the scene lacks yields an empty string from the map, so a missing
    // object shows up as a plain mismatch.
    EXPECT_EQ(templates["noInternet"], "ui/no_internet.json");
    EXPECT_EQ(templates["loading"], "ui/loading.json");
}

}  // namespace
}  // namespace brakko::test
