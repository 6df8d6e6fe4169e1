/*
 * Plays the word screen through its touch input and checks the board, the nodes, the sounds, the
 * coins and the stored values that result. A typical test calls reach() to set the newest level,
 * then open(), since being the newest decides whether bonus words count and the button shows.
 * spell() swipes a word, and advance() lets the animations and delayed popups run before the next
 * check. Progress and the bonus count live in stored keys, which is how they outlast a removed
 * layer and how a test plants its own starting state. The last tests cover the popup that trades
 * counted bonus words for coins.
 */
#include "puzzles/slide/word/view/word_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>

#include "engine/base/event_dispatcher.h"
#include "engine/ui/text.h"
#include "puzzles/slide/word/view/word_bonus.h"
#include "tests/puzzles/slide/word/view/word_layer_env.h"
#include "tests/support/contrast.h"

namespace {

using testsupport::Difficulty;
using testsupport::Level;
using word::testing::kWord;
using word::testing::WordLayerEnv;
using word::testing::WordProbe;

constexpr int kPopupTag = 2001;
// Both keys must match the strings the screen stores under, odd spelling included, or the tests
// would read the default instead.
constexpr char kBonusCount[] = "XJ_WORD_CONNECT_BOUNS_WORD";
// The value has four parts split by bars: the level id, the answers found, the bonus words found
// and the tags of the hinted boxes. A level just begun reads "12|||".
constexpr char kProgress[] = "XJ_word_connect_data";

// Every shipped level: the classic ones as the next unsolved level of their difficulty, the daily
// challenge ones as they are opened.
class WordShippedPlay : public ::testing::TestWithParam<testsupport::Place> {};

// Answers are spelled in list order, and the board must not be over before any of them, so a level
// that ends early fails as well as one that never ends.
TEST_P(WordShippedPlay, SpellingEveryAnswerBySwipesFinishesTheLevel) {
    const testsupport::Place p = GetParam();
    WordLayerEnv env;
    // A daily challenge has no place in the row of unsolved levels, so only the classic levels
    // need the progress set first.
    if (!p.challenge()) env.reach(p.difficulty, p.level);
    WordProbe* layer = env.open(p.game, p.difficulty, p.level);
    ASSERT_NE(layer, nullptr);
    env.advance(0.5f);
    const word::Level& level = layer->board().level();
    ASSERT_FALSE(level.empty()) << layer->levelId;
    ASSERT_EQ(layer->wheelTiles().size(), level.letters.size());
    for (std::size_t a = 0; a < level.answers.size(); ++a) {
        ASSERT_FALSE(layer->board().gameOver());
        ASSERT_TRUE(env.spell(level.answers[a])) << level.answers[a];
        EXPECT_TRUE(layer->board().found(static_cast<int>(a) + 1))
            << layer->levelId << " " << level.answers[a];
        env.advance(0.3f);
        // Answers are numbered from 1 and letters from 0, so this is the first box of the answer
        // just spelled. By now its letter must have replaced the open box.
        if (xjqz_character* box = layer->box(static_cast<int>(a) + 1, 0)) {
            EXPECT_EQ(box->localfunc_Character_getContentString(), level.answers[a].substr(0, 1));
        }
    }
    EXPECT_TRUE(layer->board().gameOver());
    // The wait grows with the number of wheel letters: for five it is 0.8 + 0.75 + 1.5 = 3.05 s.
    env.advance(0.8f + 0.15f * static_cast<float>(level.letters.size()) + 1.5f);
    // A level ends by one of two routes, classic or challenge. The sum of 1 demands exactly one
    // ending, whichever route it is.
    EXPECT_EQ(env.count("gameOver") + env.count("challengeOver"), 1) << layer->levelId;
}

INSTANTIATE_TEST_SUITE_P(Levels, WordShippedPlay, ::testing::ValuesIn(testsupport::shippedPlaces(kWord)),
                         testsupport::placeName);

TEST(WordLayer, TheWheelTakesTheShuffledLettersAndTheBoxesTheirTags) {
    WordLayerEnv env;
    env.reach(Difficulty(0), Level(8));
    WordProbe* layer = env.open(kWord, Difficulty(0), Level(8));  // HEART
    ASSERT_NE(layer, nullptr);
    std::string wheel;
    for (auto* t : layer->wheelTiles()) wheel += t->localfunc_Character_getContentString();
    // The order must differ from the answer, or the wheel would give the word away. Sorting the
    // letters then shows that none was lost or doubled by the shuffle.
    EXPECT_NE(wheel, "HEART");
    std::string sorted = wheel;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "AEHRT");
    // Eight answers in columns of 4 and 4: every box tagged 10 x answer + letter, still open.
    const auto& answers = layer->board().level().answers;
    // With these tags the fourth letter of answer 2 is 10 x 2 + 3 = 23. The scheme holds while a
    // word has at most ten letters, since an eleventh letter of answer 1 would get 20, the tag of
    // answer 2's first box.
    for (std::size_t a = 0; a < answers.size(); ++a) {
        for (std::size_t m = 0; m < answers[a].size(); ++m) {
            xjqz_character* box = layer->box(static_cast<int>(a) + 1, static_cast<int>(m));
            ASSERT_NE(box, nullptr) << a << " " << m;
            EXPECT_FALSE(box->contentSet());
            EXPECT_EQ(box->localfunc_Character_getContentString(), "");
        }
    }
    // The index one past the last letter has no box, and the lookup answers null.
    EXPECT_EQ(layer->box(1, static_cast<int>(answers[0].size())), nullptr);
}

// The answer panel and its boxes carry the game for the screen check: the panel stands out from the
// page and every box from the panel at 3:1.
TEST(WordLayer, TheAnswerPanelAndItsBoxesAreGameStateThatStandsOut) {
    WordLayerEnv env;
    env.reach(Difficulty(0), Level(8));
    WordProbe* layer = env.open(kWord, Difficulty(0), Level(8));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->answerPanel()->getDrawRole(), eng::DrawRole::State);
    xjqz_character* box = layer->box(1, 0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getDrawRole(), eng::DrawRole::State);
    // The shipped colours: int 1 the panel, int 3 the boxes.
    const eng::Color3B panel = testing_support::sampleColour("LOCALSTC_ModeWordColorInfo.json", 1);
    const eng::Color3B boxes = testing_support::sampleColour("LOCALSTC_ModeWordColorInfo.json", 3);
    EXPECT_GE(testing_support::contrast(panel, testing_support::kPage), 3.0);
    EXPECT_GE(testing_support::contrast(boxes, panel), 3.0);
}

// The letter discs on the wheel are game state: the wheel is a near-black face in a rim of the sample
// wheel colour that stands out from the page, and every disc stands out from the face at 3:1.
TEST(WordLayer, TheWheelLettersAreGameStateThatStandsOutFromTheWheel) {
    WordLayerEnv env;
    env.reach(Difficulty(0), Level(8));
    WordProbe* layer = env.open(kWord, Difficulty(0), Level(8));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->wheelNode()->getDrawRole(), eng::DrawRole::State);
    const eng::Color3B rim = testing_support::sampleColour("LOCALSTC_ModeWordColorInfo.json", 2);
    EXPECT_GE(testing_support::contrast(rim, testing_support::kPage), 3.0);
    // The face as drawn: the wheel picture's fill tinted with the wheel colour.
    std::ifstream art(std::string(trove_build::kSourceDir) + "/assets/art/40-popups.art");
    // Captures the six-digit fill colour from the art source line of the wheel picture, so the
    // test follows the drawing when its fill changes.
    const std::regex wheel(R"(^frame gmqz_pdc05\.png .* fill=(#[0-9A-Fa-f]{6}))");
    // White is the neutral start for the tint below: without a matching line the face would equal
    // the rim colour.
    eng::Color3B fill{255, 255, 255};
    for (std::string line; std::getline(art, line);)
        if (std::smatch m; std::regex_search(line, m, wheel)) fill = testing_support::hexColour(m[1]);
    // Multiplies two channels as a tint does, with 255 leaving the other unchanged: 128 and 200
    // give 25600 / 255 = 100, rounded down. The product is formed in int, so it does not overflow
    // a byte.
    auto tint = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); };
    const eng::Color3B face{tint(fill.r, rim.r), tint(fill.g, rim.g), tint(fill.b, rim.b)};
    ASSERT_FALSE(layer->wheelTiles().empty());
    for (const xjqz_character* disc : layer->wheelTiles())
        EXPECT_GE(testing_support::contrast(disc->getColor(), face), 3.0);
}

TEST(WordLayer, SwipeChoosesStepsBackAndChecksOnlyOnRelease) {
    WordLayerEnv env;
    env.reach(Difficulty(0), Level(8));
    WordProbe* layer = env.open(kWord, Difficulty(0), Level(8));
    env.advance(0.5f);
    auto& d = eng::Director::instance().getEventDispatcher();
    // Outside every letter: nothing chosen, nothing checked.
    d.touchBegan(1, {50, 50});
    d.touchEnded(1, {50, 50});
    env.step(0.1f);
    EXPECT_TRUE(layer->board().chosen().empty());
    EXPECT_EQ(env.played("gmqz_sound57"), 0);

    d.touchBegan(1, layer->tileWorld(0));
    // The moves go straight to the dispatcher and land on the tiles themselves, so no steps are
    // needed between them for the choice to grow.
    d.touchMoved(1, layer->tileWorld(1));
    d.touchMoved(1, layer->tileWorld(2));
    env.step(1.0f / 60);
    EXPECT_EQ(layer->board().chosen().size(), 3u);
    EXPECT_TRUE(layer->previewBar()->isVisible());
    EXPECT_FALSE(layer->trailSegments().empty());
    d.touchMoved(1, layer->tileWorld(1));  // back onto the second-to-last
    // Touching the letter before the last one takes the last one off: 0, 1, 2 becomes 0, 1, and
    // then 0 alone. Without this rule a player could not undo a letter within a swipe.
    EXPECT_EQ(layer->board().chosen(), (std::vector<int>{0, 1}));
    d.touchMoved(1, layer->tileWorld(0));
    EXPECT_EQ(layer->board().chosen(), (std::vector<int>{0}));
    d.touchEnded(1, layer->tileWorld(0));
    env.step(1.0f / 60);
    EXPECT_TRUE(layer->board().chosen().empty());
    EXPECT_TRUE(layer->trailSegments().empty());
    EXPECT_EQ(env.played("gmqz_sound56"), 0);  // one letter: a shake, no red feedback
}

TEST(WordLayer, MessagesForAWrongLengthAndAnAnswerFoundBefore) {
    WordLayerEnv env;
    env.reach(Difficulty(0), Level(8));
    WordProbe* layer = env.open(kWord, Difficulty(0), Level(8));
    env.advance(0.5f);
    ASSERT_TRUE(env.spell("HA"));  // no word of two letters
    EXPECT_TRUE(layer->messageStrip()->isVisible());
    EXPECT_EQ(env.played("gmqz_sound56"), 1);
    env.advance(2);
    // Seeing the strip hidden here matters for the check further down: when it is visible again,
    // the message must come from a word spelled since.
    EXPECT_FALSE(layer->messageStrip()->isVisible());
    ASSERT_TRUE(env.spell("HAT"));
    EXPECT_EQ(env.played("gmqz_sound60"), 1);
    ASSERT_TRUE(env.spell("HAT"));
    EXPECT_TRUE(layer->messageStrip()->isVisible());
    // The repeated answer brings a message but no second entry in the list.
    EXPECT_EQ(layer->board().foundAnswers().size(), 1u);
}

TEST(WordLayer, BonusWordsCountOnlyOnTheNewestLevelAboveTwenty) {
    WordLayerEnv env;
    // Difficulty 1 starts at id 13, so its level 9 has the id 12 + 9 = 21, the first one above
    // twenty.
    env.reach(Difficulty(1), Level(9));  // level id 21: BASKET with SEA, TEA, EAT, BET
    WordProbe* layer = env.open(kWord, Difficulty(1), Level(9));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->levelId, 21);
    EXPECT_TRUE(layer->newestLevel());
    EXPECT_TRUE(layer->bonusButton()->isVisible());
    ASSERT_TRUE(env.spell("SEA"));
    EXPECT_EQ(env.stored(kBonusCount), 1);
    ASSERT_TRUE(env.spell("SEA"));  // found before: no second count
    EXPECT_EQ(env.stored(kBonusCount), 1);
    EXPECT_TRUE(layer->messageStrip()->isVisible());
    env.advance(1.5f);
    // SEA has three letters, so at least three landings are heard.
    EXPECT_GE(env.played("gmqz_sound59"), 3);  // each flying letter lands on the button

    // The same level replayed from the list is not the newest: bonus words are wrong words.
    WordLayerEnv other;
    // Progress stands at level 11 while level 9 is opened, which makes it a replay of an older
    // level.
    other.reach(Difficulty(1), Level(11));
    WordProbe* old = other.open(kWord, Difficulty(1), Level(9));
    EXPECT_FALSE(old->newestLevel());
    EXPECT_FALSE(old->bonusButton()->isVisible());
    ASSERT_TRUE(other.spell("SEA"));
    EXPECT_EQ(other.stored(kBonusCount), 0);
    EXPECT_EQ(other.played("gmqz_sound56"), 1);
}

TEST(WordLayer, ProgressOfTheNewestLevelComesBackAndAWonLevelReplaysFresh) {
    WordLayerEnv env;
    env.reach(Difficulty(1), Level(9));
    {
        WordProbe* layer = env.open(kWord, Difficulty(1), Level(9));
        ASSERT_TRUE(env.spell("BEAT"));
        ASSERT_TRUE(env.spell("TEA"));
        // BEAT is answer 1 and is found, so the hint goes to answer 2. Its five letters give the
        // tags 20 to 24 in the last part of the saved string, while TEA, a bonus word, is saved
        // apart from BEAT.
        layer->localfunc_LayerRoot_useHint();
        env.advance(0.5f);
        EXPECT_EQ(xjqz_game_data_ctrl::localfunc_gdcGetStringForKey(kProgress, ""),
                  "21|BEAT|TEA|20,21,22,23,24");
        // Removing the layer leaves the stored string as the only source for the next one, so what
        // the second layer shows must have been read back from it.
        layer->removeFromParent();
    }
    WordProbe* back = env.open(kWord, Difficulty(1), Level(9));
    env.advance(1);
    EXPECT_TRUE(back->board().found(1));
    EXPECT_EQ(back->box(1, 0)->localfunc_Character_getContentString(), "B");
    EXPECT_TRUE(back->box(2, 0)->localfunc_Character_hasHint());
    EXPECT_EQ(back->box(2, 0)->localfunc_Character_getContentString(), "");
    ASSERT_TRUE(env.spell("TEA"));
    EXPECT_EQ(env.stored(kBonusCount), 1);  // restored as found: not counted again

    // Another level's progress is not taken, and its first build replaces it.
    WordLayerEnv fresh;
    fresh.reach(Difficulty(0), Level(12));
    // Planted before the open, as the layer reads the saved progress while it builds. The id 21
    // does not match level 12, so none of it may be taken over.
    xjqz_game_data_ctrl::localfunc_gdcSetStringForKey(kProgress, "21|BEAT|TEA|");
    WordProbe* twelve = fresh.open(kWord, Difficulty(0), Level(12));
    EXPECT_TRUE(twelve->board().foundAnswers().empty());
    EXPECT_EQ(xjqz_game_data_ctrl::localfunc_gdcGetStringForKey(kProgress, ""), "12|||");
    for (const std::string& w : twelve->board().level().answers) ASSERT_TRUE(fresh.spell(w));
    fresh.advance(4);
    ASSERT_NE(twelve->getChildByTag(kPopupTag), nullptr);
    // Replay: the frame goes back to the level just won and rebuilds it.
    twelve->removeChildByTag(kPopupTag);
    // The three calls must run in this order. Leaving out the first one moves on to the next
    // level, as the combo test does; with it the level just won is built again.
    twelve->localfunc_LayerRoot_resetGameData();
    twelve->localfunc_LayerRoot_refreshLevelString();
    twelve->localfunc_LayerRoot_nextLevelPrepare();
    EXPECT_FALSE(twelve->board().gameOver());
    EXPECT_TRUE(twelve->board().foundAnswers().empty());
    ASSERT_TRUE(fresh.spell(twelve->board().level().answers.front()));
    EXPECT_TRUE(twelve->board().found(1));
}

TEST(WordLayer, AHintShowsFaintLettersOfTheFirstOpenAnswerAndStopsWhenNoneIsLeft) {
    WordLayerEnv env;
    env.reach(Difficulty(0), Level(2));  // DOG, GOD
    WordProbe* layer = env.open(kWord, Difficulty(0), Level(2));
    // Read before the hint, so the comparison does not depend on its price or on the starting
    // amount.
    const int coins = env.coins();
    ASSERT_TRUE(env.spell("DOG"));
    layer->localfunc_LayerRoot_useHint();
    env.advance(0.5f);
    EXPECT_LT(env.coins(), coins);
    // DOG is found, so the hint belongs to answer 2, and all three of its boxes take a faint
    // letter at once.
    for (int m = 0; m < 3; ++m) EXPECT_TRUE(layer->box(2, m)->localfunc_Character_hasHint());
    EXPECT_FALSE(layer->box(1, 0)->localfunc_Character_hasHint());
    const int afterFirst = env.coins();
    layer->localfunc_LayerRoot_useHint();  // nothing left to show: not charged
    EXPECT_EQ(env.coins(), afterFirst);
    // Once the hint has nothing to show it is marked as unavailable, and a further call must leave
    // the coins alone too.
    EXPECT_FALSE(layer->board().hintAvailable());
    layer->localfunc_LayerRoot_useHint();
    EXPECT_EQ(env.coins(), afterFirst);
    // The hinted answer found: its letters pop in over the faint ones.
    ASSERT_TRUE(env.spell("GOD"));
    env.advance(1);
    EXPECT_EQ(layer->box(2, 0)->localfunc_Character_getContentString(), "G");
    EXPECT_FALSE(layer->box(2, 0)->localfunc_Character_hasHint());
}

// Wins the open level by swipes and lets the level-complete popup come up.
void winByHand(WordLayerEnv& env) {
    // A failed ASSERT in here returns from this helper only, and the calling test goes on. Answers
    // found earlier are swiped again, which does no harm to a finished board.
    for (const std::string& w : env.layer->board().level().answers) ASSERT_TRUE(env.spell(w)) << w;
    env.advance(4);
    ASSERT_NE(env.layer->getChildByTag(kPopupTag), nullptr);
    // Taking the popup away leaves the next step to the caller, which makes the popup's calls
    // itself to replay the level or go on.
    env.layer->removeChildByTag(kPopupTag);
}

TEST(WordLayer, ABonusWordCountsOncePerLevelEvenOnAReplayOrAfterItsProgressIsGone) {
    WordLayerEnv env;
    env.reach(Difficulty(0), Level(2));  // DOG, GOD with the bonus words DO and GO
    WordProbe* layer = env.open(kWord, Difficulty(0), Level(2));
    ASSERT_TRUE(env.spell("DO"));
    ASSERT_TRUE(env.spell("GO"));
    EXPECT_EQ(env.stored(kBonusCount), 2);
    winByHand(env);
    // Replay from the level-complete popup: the level starts afresh, its bonus words stay counted.
    layer->localfunc_LayerRoot_resetGameData();
    layer->localfunc_LayerRoot_refreshLevelString();
    layer->localfunc_LayerRoot_nextLevelPrepare();
    env.advance(0.5f);
    // Winning moved the progress on, so the replay has to count as the newest level again.
    // Otherwise DO and GO would be wrong words and the unchanged count would prove nothing.
    ASSERT_TRUE(layer->newestLevel());
    EXPECT_TRUE(layer->board().foundAnswers().empty());
    ASSERT_TRUE(env.spell("DO"));
    ASSERT_TRUE(env.spell("GO"));
    EXPECT_EQ(env.stored(kBonusCount), 2);
    EXPECT_TRUE(layer->messageStrip()->isVisible()) << "found before";
    layer->removeFromParent();

    // The saved progress has moved on to another level; the level is the newest again.
    xjqz_game_data_ctrl::localfunc_gdcSetStringForKey(kProgress, "3|||");
    env.reach(Difficulty(0), Level(2));
    env.open(kWord, Difficulty(0), Level(2));
    ASSERT_TRUE(env.spell("GO"));
    EXPECT_EQ(env.stored(kBonusCount), 2);
}

TEST(WordLayer, TheComboCounterCarriesOverToTheNextLevel) {
    WordLayerEnv env;
    env.reach(Difficulty(0), Level(2));
    WordProbe* layer = env.open(kWord, Difficulty(0), Level(2));
    ASSERT_TRUE(env.spell("DOG"));
    ASSERT_TRUE(env.spell("GOD"));
    EXPECT_EQ(env.played("gmqz_sound61"), 1) << "the second answer in a row";
    // The counter runs one ahead of the answers: two in a row leave it at 3, the place of the next
    // one.
    EXPECT_EQ(layer->board().combo(), 3);
    // Both answers are found already, so this serves to wait for the popup and remove it. Its
    // swipes must not change the combo, which is still 3 on the next level.
    winByHand(env);
    layer->localfunc_LayerRoot_refreshLevelString();  // the popup's next: level 3
    layer->localfunc_LayerRoot_nextLevelPrepare();
    env.advance(0.5f);
    ASSERT_EQ(layer->levelId, 3);
    EXPECT_EQ(layer->board().combo(), 3);
    ASSERT_TRUE(env.spell("TEA"));
    EXPECT_EQ(env.played("gmqz_sound62"), 1) << "the third answer in a row";
}

TEST(WordLayer, ATouchDuringTheFingerDemonstrationStartsFromTheTouchedLetterOnly) {
    WordLayerEnv env;
    env.reach(Difficulty(0), Level(1));
    WordProbe* layer = env.open(kWord, Difficulty(0), Level(1));
    // With the 0.4 s that open() lets pass this comes to 1.95 s, which is 0.15 s after the first
    // press at 1.8 s. The demonstration has then chosen something but is still running.
    env.advance(0.7f + 0.85f);  // the finger comes at 1 s and presses its first letter 0.8 s later
    ASSERT_NE(layer->teachingFinger, nullptr);
    ASSERT_FALSE(layer->board().chosen().empty());
    const std::vector<int> demo = layer->board().chosen();
    // Finds the lowest tile that the demonstration has not chosen: if it holds tile 0, the touch
    // goes to tile 1. A tile from the demonstration would not show whether its choice had been
    // cleared.
    int other = 0;
    while (std::find(demo.begin(), demo.end(), other) != demo.end()) ++other;
    auto& d = eng::Director::instance().getEventDispatcher();
    d.touchBegan(2, layer->tileWorld(static_cast<std::size_t>(other)));
    env.step(1.0f / 60);
    EXPECT_EQ(layer->teachingFinger, nullptr);
    EXPECT_EQ(layer->board().chosen(), (std::vector<int>{other}));
    EXPECT_EQ(layer->board().chosenWord(),
              layer->wheelTiles()[static_cast<std::size_t>(other)]->localfunc_Character_getContentString());
    d.touchEnded(2, layer->tileWorld(static_cast<std::size_t>(other)));
    env.step(1.0f / 60);
    EXPECT_TRUE(layer->board().chosen().empty());
}

TEST(WordLayer, TheFingerDemonstratesTheFirstOpenAnswerOnEarlyLevelsOnly) {
    WordLayerEnv env;
    env.reach(Difficulty(0), Level(1));
    WordProbe* layer = env.open(kWord, Difficulty(0), Level(1));  // 0.4 s after the build
    // 0.4 + 0.5 = 0.9 s is still before the finger comes at 1 s, and the next wait brings the
    // clock to 1.1 s.
    env.advance(0.5f);
    EXPECT_EQ(layer->teachingFinger, nullptr);
    env.advance(0.2f);
    ASSERT_NE(layer->teachingFinger, nullptr);
    // The clock reaches 2.9 s here: the first press falls at 1.8 s and two more letters follow 0.4
    // s apart, at 2.2 s and 2.6 s, which leaves 0.3 s to spare.
    env.advance(0.8f + 0.4f * 2 + 0.2f);
    EXPECT_EQ(layer->board().chosen().size(), 3u);  // the finger has swiped C, A, T
    EXPECT_FALSE(layer->previewBar()->isVisible());
    env.advance(1.5f);
    EXPECT_EQ(layer->teachingFinger, nullptr);
    EXPECT_TRUE(layer->board().chosen().empty());
    EXPECT_TRUE(layer->board().foundAnswers().empty());  // demonstrated, not checked

    WordLayerEnv late;
    late.reach(Difficulty(0), Level(11));
    WordProbe* eleven = late.open(kWord, Difficulty(0), Level(11));
    // Eight seconds are far past the moment the finger would come, so its absence is not a matter
    // of waiting too briefly.
    late.advance(8);
    EXPECT_EQ(eleven->teachingFinger, nullptr);
}

TEST(WordLayer, ShuffleMovesTheTilesOnceAtATime) {
    WordLayerEnv env;
    env.reach(Difficulty(0), Level(8));
    WordProbe* layer = env.open(kWord, Difficulty(0), Level(8));
    env.advance(0.5f);
    layer->localfunc_LayerRoot_resetLevel();
    // The second call comes while the tiles are still moving and must be ignored, so the sound is
    // heard once.
    layer->localfunc_LayerRoot_resetLevel();
    EXPECT_EQ(env.played("gmqz_sound58"), 1);
    env.advance(0.7f);
    std::vector<eng::Vec2> places;
    for (auto* t : layer->wheelTiles()) places.push_back(t->getPosition());
    // Tile positions are relative to the wheel's centre, so the length of each is its distance
    // from it. All of them must end on the same circle of 220 units, none left halfway.
    for (std::size_t i = 0; i < places.size(); ++i)
        EXPECT_NEAR(std::hypot(places[i].x, places[i].y), 220.0f, 0.5f) << i;
    layer->localfunc_LayerRoot_resetLevel();
    EXPECT_EQ(env.played("gmqz_sound58"), 2);
}

TEST(WordLayer, TheBonusHelpOpensOnceOnTheFirstLevelAboveTwentyOutsideTheChallenge) {
    WordLayerEnv env;
    // The environment switches this help off when it is built, so the test has to switch it on
    // before the first open.
    xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey("XJ_puzzle_word_show_bouns", true);
    // The challenge id is far above twenty, so only the rule about challenges keeps the help
    // closed here.
    env.open(kWord, Difficulty(200), Level(1));  // challenge 10001
    EXPECT_TRUE(env.helpOpened.empty());
    env.layer->removeFromParent();
    env.open(kWord, Difficulty(0), Level(12));
    EXPECT_TRUE(env.helpOpened.empty());
    env.layer->removeFromParent();
    WordProbe* layer = env.open(kWord, Difficulty(1), Level(9));
    EXPECT_EQ(env.helpOpened, (std::vector<int>{3}));
    int helps = 0;
    for (eng::Node* n : layer->getChildren())
        if (dynamic_cast<xjqz_win_help*>(n) && n->getLocalZOrder() == xjqz_word_layer::kHelpZ) ++helps;
    EXPECT_EQ(helps, 1);
    // The default passed is true, so a false can only come from a stored value. That stored value
    // is what stops the help on the next level.
    EXPECT_FALSE(xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey("XJ_puzzle_word_show_bouns", true));
    layer->removeFromParent();
    env.open(kWord, Difficulty(1), Level(10));
    EXPECT_EQ(env.helpOpened.size(), 1u);
}

TEST(WordLayer, ALevelWithoutALayoutForItsAnswerCountIsRefusedNotCrashed) {
    std::vector<tables::SourceRecord> layouts = testsupport::jsonRecords("LOCALSTC_CharacterCustom.json");
    // Removes the layout whose first column is 2, the number of answers in CAT's level, and leaves
    // the other layouts in place.
    std::erase_if(layouts, [](const tables::SourceRecord& r) { return std::get<std::int32_t>(r[0]) == 2; });
    WordLayerEnv env(testsupport::jsonRecords("LOCALSTC_CharacterData.json"), layouts);
    WordProbe* layer = env.open(kWord, Difficulty(0), Level(1));  // CAT: two answers
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->board().empty());
    EXPECT_TRUE(layer->wheelTiles().empty());
    EXPECT_TRUE(layer->answerPanel()->getChildren().empty());
    auto& d = eng::Director::instance().getEventDispatcher();
    // From here on nothing is compared: a touch, a hint and a shuffle on an empty board only have
    // to return, and the final wait gives any delayed action the chance to run.
    d.touchBegan(1, {540, 878});
    d.touchEnded(1, {540, 878});
    layer->localfunc_LayerRoot_useHint();
    layer->localfunc_LayerRoot_resetLevel();
    env.advance(2);
}

// ---- The bonus-word popup ----------------------------------------------------------------------

struct ChestCase {
    // The bonus count stored before the popup opens.
    int stored;
    const char* text;
    // The bar's fill, count / 50 x 100 and capped at 100: 49 gives 98, and 57 gives 100 instead of
    // 114.
    float percent;
    // True when the bottom button opens the chest, which takes 50 words. When false the same
    // button closes the popup.
    bool chest;
};

class WordBonusPopup : public ::testing::TestWithParam<ChestCase> {};

TEST_P(WordBonusPopup, ShowsTheCountAndItsButton) {
    const ChestCase c = GetParam();
    WordLayerEnv env;
    env.reach(Difficulty(1), Level(9));
    WordProbe* layer = env.open(kWord, Difficulty(1), Level(9));
    // Set after the layer is open but before the tap, since the popup takes its number when it is
    // created.
    xjqz_game_data_ctrl::localfunc_gdcSetIntForKey(kBonusCount, c.stored);
    env.tap(layer->bonusButton());
    env.step(0.5f);
    xjqz_word_bonus* popup = nullptr;
    for (eng::Node* n : layer->getChildren())
        if (auto* p = dynamic_cast<xjqz_word_bonus*>(n)) popup = p;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), xjqz_word_layer::kBonusPopupZ);
    ASSERT_NE(popup->progressText(), nullptr);
    EXPECT_EQ(popup->progressText()->getString(), c.text);
    EXPECT_FLOAT_EQ(popup->progressBar()->getPercent(), c.percent);
    // The chest's coin shows only beside the amount it pays, which opening it writes.
    ASSERT_NE(popup->chestNode(), nullptr);
    const eng::Node* chestCoin = popup->chestNode()->getChildByTag(36);
    const auto* chestAmount = popup->chestNode()->getChildByTag<eng::ui::Text>(38);
    ASSERT_NE(chestCoin, nullptr);
    ASSERT_NE(chestAmount, nullptr);
    EXPECT_FALSE(chestCoin->isVisible());
    const int coins = env.coins();
    popup->retain();  // a closing popup removes itself
    env.tap(popup->bottomButton());
    env.step(0.5f);
    // Opening the chest pays 50 coins for 50 words and keeps the rest: 57 leaves 7. The other
    // branch must leave both numbers alone and take the popup off the layer.
    if (c.chest) {
        EXPECT_TRUE(chestCoin->isVisible());
        EXPECT_EQ(chestAmount->getString(), "50");
        EXPECT_EQ(env.coins(), coins + 50);
        EXPECT_EQ(env.stored(kBonusCount), c.stored - 50);
    } else {
        EXPECT_EQ(env.coins(), coins);
        EXPECT_EQ(env.stored(kBonusCount), c.stored);
        env.advance(1);
        EXPECT_EQ(popup->getParent(), nullptr);
    }
    popup->release();
}

// 49 sits just below the price of a chest, while 57 and 100 lie above it. The text shows the full
// count even where the bar is capped.
INSTANTIATE_TEST_SUITE_P(Counts, WordBonusPopup,
                         ::testing::Values(ChestCase{0, "0/50", 0, false}, ChestCase{57, "57/50", 100, true},
                                           ChestCase{100, "100/50", 100, true},
                                           ChestCase{49, "49/50", 98, false}));

TEST(WordBonusPopup, AHundredWordsOpenTheChestTwiceAndThenItCloses) {
    WordLayerEnv env;
    env.reach(Difficulty(1), Level(9));
    WordProbe* layer = env.open(kWord, Difficulty(1), Level(9));
    xjqz_game_data_ctrl::localfunc_gdcSetIntForKey(kBonusCount, 100);
    auto* popup = xjqz_word_bonus::create(0, 0);
    layer->addChild(popup, xjqz_word_layer::kBonusPopupZ);
    env.step(0.5f);
    const int coins = env.coins();
    // Two taps on the same button take the count from 100 to 50 and then to 0, and pay 50 coins
    // each time.
    env.tap(popup->bottomButton());
    env.tap(popup->bottomButton());
    EXPECT_EQ(env.coins(), coins + 100);
    EXPECT_EQ(popup->progressText()->getString(), "0/50");
    env.tap(popup->bottomButton());  // now the close button
    EXPECT_EQ(env.coins(), coins + 100);
    // The shield takes touches outside the popup: the board beneath keeps still.
    auto& d = eng::Director::instance().getEventDispatcher();
    // No advance() separates this touch from the closing tap, so it tests the shield while the
    // popup is on its way out. A letter chosen here would mean that the touch had reached the
    // wheel.
    d.touchBegan(2, layer->tileWorld(0));
    d.touchEnded(2, layer->tileWorld(0));
    EXPECT_TRUE(layer->board().chosen().empty());
}

}  // namespace
