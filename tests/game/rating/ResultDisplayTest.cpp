/*
 * Tests what the result screen shows for a rating, and the order of scene load and advertisement
 * request when the player leaves it. The Result fixture loads a persistent scene holding a
 * SceneController, then a step scene in which a ResultDisplay is wired to stars, a word image and
 * a kitchen. Tests call the display directly and read the outcome from sprites, the CanvasGroup or
 * the run's log. The chime of a star is tested apart from the screen, on bare StarRating objects
 * moved forward with RunFor.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "game/framework/Recipe.h"
#include "game/framework/SceneController.h"
#include "game/framework/SceneData.h"
#include "game/framework/SceneLoader.h"
#include "game/rating/ResultDisplay.h"
#include "game/rating/ResultText.h"
#include "game/rating/StarRating.h"
#include "tests/game/HudFixture.h"
#include "tests/game/SceneBuilding.h"

namespace simmer::hud_test {
namespace {

// A step's result screen over a persistent scene whose controller switches scenes.
struct Result : HudRun {
    ResultDisplay* display = nullptr;
    Sprite* dim = Assets::Create<Sprite>("Dim");
    Sprite* lit = Assets::Create<Sprite>("Lit");
    std::vector<Sprite*> words{Assets::Create<Sprite>("Ok"), Assets::Create<Sprite>("Good"),
                               Assets::Create<Sprite>("Great")};
    SceneData* stage = Assets::Create<SceneData>("Soup1");
    Recipe* recipe = Assets::Create<Recipe>("Soup");

    // Loads the persistent scene before the step scene, so that the controller already exists when
    // the step's components start.
    Result() {
        stage->SceneName = "Soup1";
        // Replay is expected to load the stage's own scene and continue the recipe's
        // CookingOverview, so the two carry different names that the log can tell apart.
        recipe->CookingOverview = Assets::Create<SceneData>("SoupOverview");
        recipe->CookingOverview->SceneName = "SoupOverview";
        // Both targets are registered with empty builders: the names have to be known for a load,
        // but no test looks inside the loaded scene.
        for (const char* name : {"Soup1", "SoupOverview"}) SceneManager::RegisterScene(name, [](Scene&) {});
        testing::LoadBuiltScene(run, "Persistent", [](Scene& s) {
            auto* fader = s.CreateObject("Fader")->AddComponent<CanvasGroup>();
            auto* controller = s.CreateObject("Controller")->AddComponent<SceneController>();
            controller->faderCanvasGroup = fader;
            controller->sceneDataToLoad = nullptr;
        });
        // Follows from the null sceneDataToLoad above. The controller has nothing to load by
        // itself because the fixture loads the step scene by hand.
        run.ExpectError("Controller: No scene to load");
        testing::LoadBuiltScene(run, "Step", [&](Scene& s) {
            auto* kitchen = s.CreateObject("Kitchen")->AddComponent<Kitchen>();
            kitchen->StageScene = stage;
            kitchen->Recipe = recipe;
            SceneObject* screen = s.CreateObject("Result");
            screen->AddComponent<CanvasGroup>();
            screen->AddComponent<SceneLoader>();
            display = screen->AddComponent<ResultDisplay>();
            SceneObject* stars = s.CreateObject("Stars", screen);
            // These children of the panel are what the display counts, hence the 3 in the log line
            // checked by the first test.
            for (int i = 0; i < 3; ++i) {
                SceneObject* star = UiObject(s, "Star" + std::to_string(i), stars);
                star->AddComponent<Image>();
                auto* rating = star->AddComponent<StarRating>();
                rating->dim = dim;
                rating->highlight = lit;
            }
            SceneObject* word = UiObject(s, "Word", screen);
            word->AddComponent<Image>();
            auto* text = word->AddComponent<ResultText>();
            // The order of the words carries meaning: a rating of 2 is expected to pick index 1,
            // which is Good.
            text->resultTexts = words;
            display->resultText = text;
            display->starRatingsPanel = stars;
            display->kitchen = kitchen;
        });
        run.Step();
    }
};

TEST(ResultDisplay, StartsHiddenAndLightsTheEarnedStars) {
    Result r;
    EXPECT_TRUE(r.run.Logged("Star rating image count: 3"));
    auto* group = r.display->GetComponent<CanvasGroup>();
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksInput);

    // Two points light indices 0 and 1 and leave 2 dim, so the case covers both sides of the
    // boundary.
    r.display->UpdateDisplay(2);
    EXPECT_TRUE(r.display->Stars()[0]->IsLit());
    EXPECT_TRUE(r.display->Stars()[1]->IsLit());
    EXPECT_FALSE(r.display->Stars()[2]->IsLit());
    EXPECT_EQ(r.display->resultText->GetComponent<Image>()->sprite, r.words[1]);
    EXPECT_EQ(group->alpha, 0) << "showing is bound separately";
    r.display->Show(true);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksInput);
}

TEST(ResultDisplay, ReplayAndContinueLoadFirstThenAskForAnAdvertisement) {
    struct Case {
        bool replay;
        const char* loading;
        const char* advert;
    };
    for (Case c : {Case{true, "Loading scene Soup1",
                        "TradPlusAd: ShowVideo requested before the advertising bridge was initialised"},
                   Case{false, "Loading scene SoupOverview",
                        "TradPlusAd: ShowInterstitialAd requested before the advertising bridge was initialised"}}) {
        SCOPED_TRACE(c.loading);
        // A new fixture for each case, so the log positions compared below belong to this case's
        // load and request alone.
        Result r;
        // No advertising bridge runs in this scene, so the request is reported and goes nowhere.
        r.run.ExpectError(c.advert);
        if (c.replay) {
            r.display->ReplayScene();
        } else {
            r.display->LoadNextScene();
        }
        std::size_t loading = r.run.IndexOf(c.loading);
        std::size_t advert = r.run.IndexOf(c.advert);
        // Both messages must be found before their positions are compared. npos is the largest
        // size_t, so a missing advertisement message would otherwise pass as coming later than the
        // load.
        ASSERT_NE(loading, std::string::npos);
        ASSERT_NE(advert, std::string::npos);
        EXPECT_LT(loading, advert);
    }
}

}  // namespace
}  // namespace simmer::hud_test

namespace simmer::hud_test {
namespace {

TEST(StarRating, ALitStarChimesAfterItsDelayAndADimOneDoesNot) {
    HudRun r;
    Scene& scene = r.run.NewScene();
    AudioClip* chime = Assets::Create<AudioClip>("Chime");
    struct Case {
        float delay;
        bool lit;
    };
    std::vector<AudioSource*> sounds;
    // The dim star gets the short delay of the first one, so it would have chimed by the end of
    // the run if being lit made no difference.
    for (const Case& c : {Case{0.2f, true}, Case{0.5f, true}, Case{0.2f, false}}) {
        SceneObject* o = UiObject(scene, "Star", nullptr);
        o->AddComponent<Image>();
        auto* sound = o->AddComponent<AudioSource>();
        sound->clip = chime;
        auto* star = o->AddComponent<StarRating>();
        star->chimeDelay = c.delay;
        star->SwitchOn(c.lit);
        sounds.push_back(sound);
    }
    // At 0.3 only the 0.2 delay has passed; the second run brings the total to 0.6, past the 0.5
    // delay as well. Checking between the two shows that each star waits for its own delay.
    r.run.RunFor(0.3);
    EXPECT_EQ(sounds[0]->PlayCount(), 1);
    EXPECT_EQ(sounds[1]->PlayCount(), 0);
    r.run.RunFor(0.3);
    EXPECT_EQ(sounds[1]->PlayCount(), 1);
    EXPECT_EQ(sounds[2]->PlayCount(), 0);
}

}  // namespace
}  // namespace simmer::hud_test
