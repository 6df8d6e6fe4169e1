// The reward popups on the frame environment: what each path grants, that it grants once, the
// video offer, and the openings of the turntable prize popup and the home's operations.
#include <gtest/gtest.h>

#include <random>

#include "core/app_keys.h"
#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "core/game_data_hooks.h"
#include "core/settings_keys.h"
#include "engine/base/director.h"
#include "engine/base/ref.h"
#include "engine/platform/message_box.h"
#include "engine/platform/random.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "frame/frame_colours.h"
#include "frame/frame_widgets.h"
#include "popups/challenge_over_layer.h"
#include "popups/daily_reward_confirm.h"
#include "popups/daily_reward_layer.h"
#include "popups/reward_home.h"
#include "popups/reward_rules.h"
#include "popups/win_gift_h4.h"
#include "popups/win_rate.h"
#include "tests/support/frame_env.h"

namespace {

using Ctrl = xjqz_game_data_ctrl;
// Entry d - 1 is the gift of day d, so day 3 pays 40 and day 7 pays 100. SetUp writes these as the
// table rows, and the amounts the tests expect are worked out from them.
constexpr int kDayCoins[] = {20, 30, 40, 50, 60, 80, 100};

// The popups run against the game data controller and a recording host, while the outgoing hooks
// are replaced by counters and lists. A test can so compare what a press changed in the save with
// what it told the rest of the game, and see that both happened once.
class RewardPopups : public ::testing::Test {
  protected:
    // The tables must be in place before a popup is built, since its labels and amounts are
    // checked against these rows. The text ids added here are the ones whose English wording a
    // test compares, such as 22 for "Day 1" and 50 for the cup's winning line.
    void SetUp() override {
        auto tables = testsupport::frameTables();
        for (int d = 1; d <= 7; ++d) tables[LOCALSTC_DailyRewards::kTable].push_back({d, kDayCoins[d - 1]});
        auto text = [&](int id, const char* en) {
            tables[LOCALSTC_Text::kTable].push_back({id, 0, std::string("zh"), std::string(en)});
        };
        text(22, "Day %d");
        text(40, "Today");
        text(48, "One hour");
        text(50, "You won %d coins!");
        text(88, "Two hours");
        text(509, "No video");
        env.useTables(tables);
        gdc()->localfunc_gdcSetCurLevel(2);
        RewardHome& home = RewardHome::current();
        home.notifyRegister = [this](eng::Node*) { ++notifyRegisters; };
        home.openTurntablePrize = [this](eng::Node*, bool hint, int coins) {
            prizeOpened.push_back({hint, coins});
        };
        // The counters start at zero with each fixture, but a test that loops over several popups
        // has to clear the ones it checks itself.
        home.treasureChanged = [this](eng::Node*) { ++treasureChanges; };
        home.remindMe = [this](eng::Node*) { ++remindMes; };
        GameDataHooks::current().gotoLink = [this](const std::string& url) { storeLinks.push_back(url); };
    }
    // The hooks installed by SetUp capture this fixture. Resetting both sets drops those lambdas
    // before the fixture is destroyed, so a later test can't call into a dead object.
    void TearDown() override {
        RewardHome::reset();
        GameDataHooks::reset();
    }

    Ctrl* gdc() { return Ctrl::getInstance(); }
    template <class P>
    P* add(P* popup) {
        // The scene's reference is what keeps the popup alive, and the returned pointer adds none.
        // A test that reads a popup after its removal must hold a RefPtr, as the spin test does.
        popup->autorelease();
        env.scene->addChild(popup, 99);
        return popup;
    }
    // The counter is written before the popup is built because it decides the form: 1 to 7 gives
    // the seven-day gift, 8 and above the turntable, and below 1 counts as day 1.
    xjqz_daily_reward_layer* daily(int count) {
        gdc()->localfunc_gdcSetDailyRewardNowCount(count);
        auto* p = add(new xjqz_daily_reward_layer());
        EXPECT_TRUE(p->init());
        p->setremoveDailyLayerFunc([this] { ++removals; });
        return p;
    }
    // The root node is reached through the concrete class, so a popup type missing from this chain
    // leaves root null and fails the expectation even if the tag exists. Null is returned after
    // such a failure, and callers that dereference the result rely on the tag being there.
    static eng::Node* child(eng::Node* popup, int tag) {
        eng::Node* root = nullptr;
        if (auto* d = dynamic_cast<xjqz_daily_reward_layer*>(popup)) root = d->getRootNode();
        if (auto* c = dynamic_cast<xjqz_daily_reward_confirm*>(popup)) root = c->getRootNode();
        if (auto* g = dynamic_cast<xjqz_win_gift_h4*>(popup)) root = g->getRootNode();
        if (auto* c = dynamic_cast<xjqz_challenge_over_layer*>(popup)) root = c->getRootNode();
        if (auto* r = dynamic_cast<xjqz_win_rate*>(popup)) root = r->getRootNode();
        eng::Node* n = root ? root->findDescendantByTag(tag) : nullptr;
        EXPECT_NE(n, nullptr) << tag;
        return n;
    }
    static std::string text(eng::Node* popup, int tag) {
        auto* t = dynamic_cast<eng::ui::Text*>(child(popup, tag));
        return t ? t->getString() : "<none>";
    }
    // Only the tap is sent and no frame is run, so what a test checks right after it took effect
    // at the press itself.
    void press(eng::Node* popup, int tag) {
        if (eng::Node* n = child(popup, tag)) env.tap(n);
    }
    // The node is looked up once and tapped twice with no frame in between. That is the double
    // press that could pay a reward twice, if the first one did not end the popup's claim.
    void pressTwice(eng::Node* popup, int tag) {
        eng::Node* n = child(popup, tag);
        ASSERT_NE(n, nullptr);
        env.tap(n);
        env.tap(n);
    }
    // The host reports a completed rewarded video; it arrives at the next drain.
    void videoFinished() { env.post(std::string(events::kVideoReward)); }
    // Each entry joins the first two arguments of a host call, for example "40 dailyreward".
    // Comparing the whole list checks the amount, the source and that there was exactly one
    // report; loops clear the host's calls first, or earlier rounds would still be listed.
    std::vector<std::string> rewards() const {
        std::vector<std::string> out;
        for (const auto& c : env.host.callsOf("onTalkingDataReward"))
            out.push_back(c.args.at(0) + " " + c.args.at(1));
        return out;
    }
    int calls(const std::string& method) const { return static_cast<int>(env.host.callsOf(method).size()); }
    // Only addresses are compared and n is never dereferenced, so the question can be asked about
    // a popup that has already been removed.
    bool inScene(eng::Node* n) const {
        for (eng::Node* c : env.scene->getChildren())
            if (c == n) return true;
        return false;
    }

    testsupport::FrameEnv env;
    int removals = 0;
    int notifyRegisters = 0;
    int treasureChanges = 0;
    int remindMes = 0;
    // One entry for each request to open the turntable prize popup. The hook opens nothing, so the
    // spin tests see the prize handed over but not its payment.
    std::vector<reward_rules::Prize> prizeOpened;
    std::vector<std::string> storeLinks;
};

// ---- Seven-day gift ---------------------------------------------------------------------------

TEST_F(RewardPopups, DayThreeShowsTwoTakenDaysAndCountsTodayUpFromZero) {
    // Each day's nodes have consecutive tags: the heading is 273 + day, the amount 266 + day and
    // the image 203 + day. Day 3 is therefore 276, 269 and 206, and 270 shows day 4's 50 coins at
    // once because only today's amount counts up.
    auto* p = daily(3);
    EXPECT_FALSE(p->isTurntable());
    EXPECT_EQ(text(p, 274), "Day 1");
    EXPECT_EQ(text(p, 275), "Day 2");
    EXPECT_EQ(text(p, 276), "Today");
    EXPECT_EQ(text(p, 280), "Day 7");
    EXPECT_EQ(text(p, 269), "0");
    EXPECT_EQ(text(p, 270), "50");
    auto image = [&](int tag) {
        return FrameWidgets::imageName(dynamic_cast<eng::ui::ImageView*>(child(p, tag)));
    };
    EXPECT_EQ(image(204), "hmqz_gbl18.png");
    EXPECT_EQ(image(205), "hmqz_gbl18.png");
    EXPECT_EQ(image(206), "hmqz_gbl17.png");
    EXPECT_EQ(image(209), "hmqz_gbl17.png");
    EXPECT_EQ(image(210), "w_p_dailySign_3_theme2.png");  // day 7 keeps its own image
    EXPECT_FALSE(child(p, 305)->isVisible());
    EXPECT_FALSE(child(p, 281)->isVisible());
    env.advance(0.45f);
    EXPECT_EQ(text(p, 269), "0");  // the count-up starts 0.5 s after the build
    env.advance(1.0f);
    EXPECT_EQ(text(p, 269), "40");
}

// Coins, reward report, day counter and callbacks are all checked before a frame runs. The claim
// is complete at the press and doesn't wait for the count-up or the closing animation.
TEST_F(RewardPopups, ClaimingGrantsTheRowOnceAtThePressAndTakesTheDay) {
    auto* p = daily(3);
    const int coins = gdc()->localfunc_gdcGetCoin();
    pressTwice(p, 224);  // before the count-up has ended
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coins + 40);
    EXPECT_EQ(rewards(), std::vector<std::string>{"40 dailyreward"});
    EXPECT_EQ(gdc()->getRewardCount(), 4);
    EXPECT_FALSE(gdc()->localfunc_gdcCanGetDailyReward());
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(notifyRegisters, 1);
    // The popup leaves the scene only now. The coins are compared again to show that the closing
    // adds nothing.
    env.advance(0.5f);
    EXPECT_FALSE(inScene(p));
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coins + 40);
}

// Day 2 pays 30, and the video makes it 60. The reports before the request and after the first
// reward must leave the target alone, so only one of the three counts.
TEST_F(RewardPopups, AVideoTheGiftAskedForMultipliesTheClaimOnce) {
    auto* p = daily(2);
    const int coins = gdc()->localfunc_gdcGetCoin();
    videoFinished();  // not asked for: nothing
    EXPECT_EQ(p->getTargetAmount(), 30);
    press(p, 95);
    EXPECT_EQ(calls("showVideo"), 1);
    // Some of the count-up has run by the time the target rises from 30 to 60, and the label still
    // has to end on the new target.
    env.advance(0.6f);
    videoFinished();
    videoFinished();  // a second report changes nothing
    EXPECT_TRUE(p->isVideoWatched());
    EXPECT_EQ(p->getTargetAmount(), 60);
    // Once the offer is used its button goes away and the claim button moves to the middle.
    EXPECT_FALSE(child(p, 95)->isVisible());
    EXPECT_EQ(child(p, 224)->getPositionX(), 0);
    env.advance(1.0f);
    EXPECT_EQ(text(p, 268), "60");
    press(p, 224);
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coins + 60);
    EXPECT_EQ(rewards(), std::vector<std::string>{"60 dailyreward"});
}

// The offer has two different refusals: without a network the message is text 509, and with a
// network but no video loaded it is the "available soon" message. Neither may reach showVideo.
TEST_F(RewardPopups, TheVideoOfferExplainsWhyThereIsNoVideo) {
    auto* p = daily(1);
    auto* notReady = child(p, 95)->getChildByTag(VideoOffer::kNotReadyLabelTag);
    ASSERT_NE(notReady, nullptr);
    // The label follows the network state while frames run, so a short advance is needed before
    // its visibility is read, here and after the change below.
    env.advance(0.1f);
    EXPECT_FALSE(notReady->isVisible());

    xjqz_z_x_event_helper::getInstance()->networkAvailable = false;
    env.advance(0.1f);
    EXPECT_TRUE(notReady->isVisible());
    press(p, 95);
    ASSERT_EQ(eng::messageBox().shown().size(), 1u);
    EXPECT_EQ(eng::messageBox().shown().back().title, "No video");
    EXPECT_TRUE(Ctrl::localfunc_gdcGetBoolForKey(keys::kAdsNo, false));

    xjqz_z_x_event_helper::getInstance()->networkAvailable = true;
    env.host.setVideoReady(false);
    press(p, 95);
    ASSERT_EQ(eng::messageBox().shown().size(), 2u);
    EXPECT_EQ(eng::messageBox().shown().back().title, "Video will be available soon");
    EXPECT_EQ(calls("showVideo"), 0);
    // Both presses were refused, so no request is open and a report arriving now must not count as
    // a watched video.
    videoFinished();
    EXPECT_FALSE(p->isVideoWatched());
}

TEST_F(RewardPopups, DaySevenTurnsItsLightAndACountBelowOneIsDayOne) {
    auto* p = daily(7);
    EXPECT_GT(child(p, 142)->getNumberOfRunningActions(), 0u);
    // The check marks are found by image name and position among the root's direct children. Day
    // 7's mark has its own x of 367, which is what the loop looks for.
    bool checkAt367 = false;
    for (eng::Node* c : p->getRootNode()->getChildren())
        if (auto* i = dynamic_cast<eng::ui::ImageView*>(c);
            i && FrameWidgets::imageName(i) == "hmqz_gbl19.png")
            checkAt367 = checkAt367 || i->getPositionX() == 367;
    EXPECT_TRUE(checkAt367);

    // A stored count of 0 must behave as day 1: the first heading is "Today" and the claim pays
    // the first row, 20 coins.
    auto* first = daily(0);
    EXPECT_FALSE(first->isTurntable());
    EXPECT_EQ(text(first, 274), "Today");
    const int coins = gdc()->localfunc_gdcGetCoin();
    press(first, 224);
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coins + 20);
}

// ---- Turntable --------------------------------------------------------------------------------

TEST_F(RewardPopups, TheSpinLandsWhereTheSeededDrawPredictsAndOpensThePrizePopup) {
    // The popup takes its spin parameters from the engine's generator, so seeding that and a
    // separate mt19937 alike lets the test work out the stop beforehand. The generator must be
    // seeded before daily() builds the popup, as the parameters can be read as soon as it exists.
    for (std::uint32_t seed : {1u, 2u, 3u, 11u}) {
        prizeOpened.clear();
        eng::random().seed(seed);
        auto* p = daily(8);
        const eng::RefPtr<xjqz_daily_reward_layer> keep(p);  // read after its removal
        ASSERT_TRUE(p->isTurntable());
        std::mt19937 same(seed);
        const reward_rules::SpinParams params = reward_rules::drawSpinParams(same);
        EXPECT_EQ(p->getSpinParams(), params);
        // The wheel is run to its stop outside the popup in steps of 1/60 s. The speed changes by
        // a fixed amount per frame, so the prediction holds only for that frame time.
        reward_rules::Wheel expected;
        while (!reward_rules::wheelStep(expected, params, 1.0f / 60)) {
        }
        const int count = gdc()->getRewardCount();
        press(p, 173);
        press(p, 173);  // a second press only plays its sound
        EXPECT_EQ(p->getSpinPresses(), 2);
        // Twelve seconds cover the slowest spin. With the largest accelerations, 7 and 16, a
        // spin-up of 1.3 s and a deceleration of 4, the speed peaks near 1507 and needs about 377
        // frames to fall to zero, roughly 7.6 s in all.
        env.advance(12.0f);
        ASSERT_EQ(prizeOpened.size(), 1u) << seed;
        EXPECT_EQ(prizeOpened[0], reward_rules::prizeAt(reward_rules::stopAngle(expected.rotation))) << seed;
        EXPECT_FLOAT_EQ(p->getWheel()->getRotation(), expected.rotation);
        EXPECT_FALSE(inScene(p));
        EXPECT_EQ(gdc()->getRewardCount(), count);  // the prize popup takes the day
        EXPECT_TRUE(rewards().empty());
    }
}

TEST_F(RewardPopups, ClosingTheTurntableNeverLosesTheDaysReward) {
    // Before the spin the day stays unclaimed; during the spin the wheel runs on to the stop that a
    // steady 60 frames a second give, and that prize is paid at the press.
    for (float spunFor : {-1.0f, 0.5f, 3.0f}) {
        prizeOpened.clear();
        // The host's calls and the counters add up across rounds, so they are cleared for the
        // checks on exactly one report and one removal.
        env.host.clearCalls();
        removals = 0;
        // A sale from an earlier round may still be running, so the test asks for more time left
        // than before and not for a fixed number of seconds.
        const int hintSaleBefore = gdc()->localfunc_gdcIsHintInSale();
        // Every round uses the same seed and so the same parameters. Closing at 0.5 s and at 3 s
        // must therefore end on the same stop and pay the same prize.
        eng::random().seed(5);
        auto* p = daily(9);
        const reward_rules::SpinParams params = p->getSpinParams();
        reward_rules::Wheel expected;
        // A negative spunFor stands for closing without a spin; the other rounds press spin first.
        if (spunFor >= 0) {
            press(p, 173);
            // Adding 0.5 before the cast rounds to the nearest frame: 0.5 s is 30 frames and 3 s
            // is 180.
            const int frames = static_cast<int>(spunFor * 60 + 0.5f);
            for (int i = 0; i < frames; ++i) {
                // The popup and the predicted wheel advance in lockstep, one frame each, so both
                // are at the same point of the spin when the close is pressed.
                env.step(1.0f / 60);
                reward_rules::wheelStep(expected, params, 1.0f / 60);
            }
            // If the wheel had already stopped, the round would no longer test a close during the
            // spin, so the test ends here instead of passing for the wrong reason.
            ASSERT_GT(expected.speed, 0) << "the wheel still turns at the close";
            while (!reward_rules::wheelStep(expected, params, 1.0f / 60)) {
            }
        }
        const int coins = gdc()->localfunc_gdcGetCoin();
        pressTwice(p, 122);
        if (spunFor < 0) {
            EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coins);
            EXPECT_TRUE(rewards().empty());
            EXPECT_EQ(gdc()->getRewardCount(), 9);
            EXPECT_TRUE(gdc()->localfunc_gdcCanGetDailyReward());
        } else {
            const reward_rules::Prize prize =
                reward_rules::prizeAt(reward_rules::stopAngle(expected.rotation));
            // The popup's wheel is already at its final rotation, with no frame run since the
            // press: the close finishes the remaining steps at once and pays for that stop.
            EXPECT_FLOAT_EQ(p->getWheel()->getRotation(), expected.rotation) << spunFor;
            if (prize.hintSale) {
                EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coins);
                EXPECT_GT(gdc()->localfunc_gdcIsHintInSale(), hintSaleBefore);
            } else {
                EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coins + prize.coins) << spunFor;
                EXPECT_EQ(rewards(), std::vector<std::string>{std::to_string(prize.coins) + " dailyreward"});
                EXPECT_EQ(removals, 1);
            }
            EXPECT_EQ(gdc()->getRewardCount(), 10);
            EXPECT_FALSE(gdc()->localfunc_gdcCanGetDailyReward());
        }
        // The time a whole spin needs passes once more. The close has already paid the prize, so
        // opening the prize popup now would offer it a second time.
        env.advance(12.0f);
        EXPECT_TRUE(prizeOpened.empty());
        // Back to day 9 with the reward not taken today.
        gdc()->localfunc_gdcSetDailyRewardYear(0);
        gdc()->localfunc_gdcSetDailyRewardMonth(0);
        gdc()->localfunc_gdcSetDailyRewardDay(0);
    }
}

// ---- Turntable prize --------------------------------------------------------------------------

TEST_F(RewardPopups, ThePrizePanelGrantsOnceWithEitherButtonAndAVideoDoublesIt) {
    struct Case {
        int coins;
        int button;
        bool video;
        int panel;
        int granted;
    };
    // The panel follows the amount after doubling: 30 shows panel 153, but 30 with a video is 60
    // and shows 156, and 50 with a video is 100 and shows 159. Both buttons, 141 and 143, appear
    // with and without a video.
    const Case cases[] = {{30, 143, false, 153, 30},
                          {30, 143, true, 156, 60},
                          {50, 141, true, 159, 100},
                          {60, 141, false, 156, 60},
                          {100, 143, false, 159, 100}};
    for (const Case& c : cases) {
        env.host.clearCalls();
        // Each grant moves the counter on to 9, so it is put back to 8 for the next case.
        gdc()->localfunc_gdcSetDailyRewardNowCount(8);
        auto* p = add(new xjqz_daily_reward_confirm());
        ASSERT_TRUE(p->init(false, c.coins));
        if (c.video) {
            press(p, 145);
            videoFinished();
            EXPECT_FALSE(child(p, 145)->isVisible());
        }
        // All four panels are checked, so a panel left visible from before the doubling fails too.
        for (int panel : {149, 153, 156, 159})
            EXPECT_EQ(child(p, panel)->isVisible(), panel == c.panel) << c.coins;
        const int coins = gdc()->localfunc_gdcGetCoin();
        pressTwice(p, c.button);
        EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coins + c.granted) << c.coins;
        EXPECT_EQ(rewards(), std::vector<std::string>{std::to_string(c.granted) + " confirm"});
        EXPECT_EQ(gdc()->getRewardCount(), 9);
    }
}

// The prize here is time: one hour is 3600 s and a video makes it 7200 s. No coins are added and
// no reward is reported.
TEST_F(RewardPopups, AHintSalePrizeStartsTheSaleAndAddsNoCoins) {
    for (bool video : {false, true}) {
        env.host.clearCalls();
        auto* p = add(new xjqz_daily_reward_confirm());
        ASSERT_TRUE(p->init(true, 0));
        EXPECT_TRUE(child(p, 149)->isVisible());
        EXPECT_EQ(text(p, 151), "One hour");
        env.advance(0.45f);
        EXPECT_NE(std::find(env.sounds().begin(), env.sounds().end(), "gmqz_sound08"), env.sounds().end());
        if (video) {
            press(p, 145);
            videoFinished();
            EXPECT_EQ(text(p, 151), "Two hours");
        }
        const int coins = gdc()->localfunc_gdcGetCoin();
        press(p, 143);
        EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coins);
        EXPECT_TRUE(rewards().empty());
        // The second round begins while the first sale is still running, yet exactly 7200 s are
        // left, so the new sale replaces the remaining time and is not added to it.
        const int left = gdc()->localfunc_gdcIsHintInSale();
        EXPECT_EQ(left, video ? 7200 : 3600);
    }
}

// ---- Cup gift ---------------------------------------------------------------------------------

TEST_F(RewardPopups, TheCupGiftPaysTheAmountThePickedCupShowed) {
    for (int picked : {0, 1, 2}) {
        env.host.clearCalls();
        treasureChanges = 0;
        // The C generator is seeded, used for the prediction and seeded again with the same value,
        // so the popup makes the same draws and gets the same order of prizes.
        eng::seedCRandom(42);
        const std::vector<int> expected = reward_rules::cupPrizes([] { return eng::cRandom(); });
        eng::seedCRandom(42);
        env.clock().set(1'800'000'000);
        auto* p = add(new xjqz_win_gift_h4());
        ASSERT_TRUE(p->init());
        ASSERT_EQ(p->getPrizes(), expected);
        ASSERT_EQ(p->getCups().size(), 3u);
        auto cup = [&](int i) { return p->getCups()[static_cast<std::size_t>(i)]; };
        auto touch = [&](int i) { return cup(i)->getChildByTag(18); };
        // What each cup shows before the shuffle.
        std::vector<std::string> shown;
        // The amounts are read before the cups start to move, and they are what the picked cup
        // must pay later.
        for (int i = 0; i < 3; ++i)
            shown.push_back(dynamic_cast<eng::ui::Text*>(cup(i)->getChildByTag(38))->getString());
        const int amount = expected[static_cast<std::size_t>(picked)];
        ASSERT_EQ(shown[static_cast<std::size_t>(picked)], std::to_string(amount));
        env.advance(1.2f);
        // A tap at 1.2 s comes before the cups accept a pick and must leave the prize at 0. At 4.2
        // s the wobble is running and the same tap counts.
        env.tap(touch(picked));  // not wobbling yet
        EXPECT_EQ(p->getPrize(), 0);
        EXPECT_FALSE(child(p, 52)->isVisible());
        env.advance(3.0f);
        EXPECT_TRUE(child(p, 52)->isVisible());
        for (eng::Node* c : p->getCups()) EXPECT_NE(c->getActionByTag(xjqz_win_gift_h4::kWobbleTag), nullptr);
        EXPECT_FALSE(child(p, 131)->isVisible());
        // The cups are back where they showed their amounts.
        env.tap(touch(picked));
        EXPECT_EQ(p->getPrize(), amount) << picked;
        // The remainder keeps the index within the three cups: after cup 2 the other cup is cup 0.
        env.tap(touch((picked + 1) % 3));  // after the pick nothing more
        EXPECT_EQ(p->getPrize(), amount);
        EXPECT_EQ(dynamic_cast<eng::ui::Text*>(cup(picked)->getChildByTag(38))->getString(),
                  std::to_string(amount));
        EXPECT_TRUE(child(p, 131)->isVisible());
        env.advance(1.5f);
        EXPECT_TRUE(child(p, 127)->isVisible());
        EXPECT_EQ(text(p, 127), "You won " + std::to_string(amount) + " coins!");

        // The offer comes after the pick and doubles the prize once: a cup of 50 becomes 100, and
        // the second report leaves it there.
        press(p, 130);
        videoFinished();
        videoFinished();
        EXPECT_EQ(p->getPrize(), amount * 2);
        EXPECT_EQ(text(p, 127), "You won " + std::to_string(amount * 2) + " coins!");
        const int coins = gdc()->localfunc_gdcGetCoin();
        pressTwice(p, 131);
        EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coins + amount * 2);
        EXPECT_EQ(rewards(), std::vector<std::string>{std::to_string(amount * 2) + " open_cup"});
        // The opening time is stored with the payment and equals the second set on the clock for
        // this round, which closes the chest.
        EXPECT_EQ(gdc()->localfunc_gdcGetTreasureTime(), 1'800'000'000);
        EXPECT_FALSE(gdc()->localfunc_gdcCanGetTreasure());
        EXPECT_EQ(treasureChanges, 1);
        EXPECT_EQ(remindMes, 0);  // this host can push messages
        env.advance(1.0f);
    }
}

// Unlike the daily gift's offer, this one ignores the network and asks only whether a video is
// ready. With no video it shows text 509, even though the network is also down.
TEST_F(RewardPopups, TheCupGiftVideoOfferNeedsOnlyAReadyVideo) {
    auto* p = add(new xjqz_win_gift_h4());
    ASSERT_TRUE(p->init());
    videoFinished();  // before a pick: nothing to multiply
    EXPECT_EQ(p->getPrize(), 0);
    env.advance(4.5f);
    env.tap(p->getCups()[0]->getChildByTag(18));
    const int prize = p->getPrize();
    xjqz_z_x_event_helper::getInstance()->networkAvailable = false;
    env.host.setVideoReady(false);
    press(p, 130);
    ASSERT_EQ(eng::messageBox().shown().size(), 1u);
    EXPECT_EQ(eng::messageBox().shown().back().title, "No video");
    env.host.setVideoReady(true);
    press(p, 130);  // no network test here
    EXPECT_EQ(calls("showVideo"), 1);
    videoFinished();
    EXPECT_EQ(p->getPrize(), prize * 2);
}

// ---- Challenge result -------------------------------------------------------------------------

TEST_F(RewardPopups, TheChallengeResultHandsItsRewardOverOnceWithEitherButton) {
    struct Case {
        int button;
        bool video;
        int reward;
    };
    for (const Case& c :
         {Case{176, false, 100}, Case{169, false, 100}, Case{176, true, 200}, Case{169, true, 200}}) {
        std::vector<int> handed;
        auto* p = add(new xjqz_challenge_over_layer());
        ASSERT_TRUE(p->init(100, 200, 3));
        // The callback writes to this round's own vector by reference, so the popup has to be gone
        // before the round ends; the check that it left the scene covers that.
        p->setremovelayerFunc([&](int coins) { handed.push_back(coins); });
        EXPECT_EQ(text(p, 175), "+100");
        videoFinished();  // not asked for
        if (c.video) {
            press(p, 178);
            videoFinished();
            videoFinished();  // a second video does not multiply the reward again
            EXPECT_EQ(text(p, 175), "+200");
            EXPECT_FALSE(child(p, 178)->isVisible());
            EXPECT_EQ(child(p, 176)->getPositionX(), 0);
        }
        // The coins are read before the press to show that the reward goes only to the callback,
        // which must add it to the save.
        const int coins = gdc()->localfunc_gdcGetCoin();
        pressTwice(p, c.button);
        EXPECT_EQ(handed, std::vector<int>{c.reward}) << c.button;
        EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coins);  // the popup itself grants nothing
        env.advance(0.5f);
        EXPECT_FALSE(inScene(p));
    }
}

// No callback is set, so the button must close the popup without handing the reward to anyone.
TEST_F(RewardPopups, WithoutACallbackTheChallengeResultOnlyCloses) {
    auto* p = add(new xjqz_challenge_over_layer());
    ASSERT_TRUE(p->init(0, 0, 0));
    const int coins = gdc()->localfunc_gdcGetCoin();
    press(p, 176);
    env.advance(0.5f);
    EXPECT_FALSE(inScene(p));
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coins);
}

// ---- Rate popup -------------------------------------------------------------------------------

TEST_F(RewardPopups, AStarLightsTheStarsUpToItAndLeadsToTheStoreLater) {
    // The stars have tags 82 to 86, so a press on 84 is the third star: 82 to 84 light up, and 85
    // and 86 stay dim.
    auto* p = add(new xjqz_win_rate());
    ASSERT_TRUE(p->init());
    press(p, 84);
    press(p, 86);  // the first press ended the popup's input
    for (int tag = 82; tag <= 86; ++tag) {
        EXPECT_EQ(child(p, tag)->getOpacity(), tag <= 84 ? 255 : 100) << tag;
        EXPECT_EQ(child(p, tag)->getColor(), FrameColours::colour(tag <= 84 ? 244 : 248)) << tag;
    }
    // The store opens between 0.25 s and 0.35 s after the press, which leaves the lit stars on
    // screen for a moment.
    env.advance(0.25f);
    EXPECT_EQ(static_cast<int>(storeLinks.size()), 0);
    env.advance(0.1f);
    EXPECT_EQ(static_cast<int>(storeLinks.size()), 1);
    EXPECT_FALSE(gdc()->localfunc_gdcNeedRate());
    env.advance(0.5f);
    EXPECT_FALSE(inScene(p));
}

// The rate button opens the store at the press, without the delay the stars have. The link count
// stays at 1 through the second popup, so the later button opened nothing.
TEST_F(RewardPopups, TheRateButtonRatesAtOnceAndLaterNever) {
    auto* rate = add(new xjqz_win_rate());
    ASSERT_TRUE(rate->init());
    press(rate, 48);
    EXPECT_EQ(static_cast<int>(storeLinks.size()), 1);

    // The key is set again before the second popup, so its value at the end shows only whether the
    // later button wrote to it.
    Ctrl::localfunc_gdcSetStringForKey(keys::kRateVersion, "");
    auto* later = add(new xjqz_win_rate());
    ASSERT_TRUE(later->init());
    press(later, 55);
    env.advance(1.0f);
    EXPECT_EQ(static_cast<int>(storeLinks.size()), 1);
    EXPECT_EQ(Ctrl::localfunc_gdcGetStringForKey(keys::kRateVersion, ""), "");
    EXPECT_FALSE(inScene(later));
}

}  // namespace
