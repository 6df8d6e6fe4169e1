// The player-data controller: progress, unlocks, coins, experience, daily reward and challenge,
// texts and the scene switch, with the mode table and the settings facade. The settings store is
// the truth for what it keeps there; one instance for the life of the process. Its own fields are
// guarded for the cloud-backup writer, which runs on the backend client's thread.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/mode_info.h"

namespace eng {
class Label;
}

// One of today's daily challenges; difficulty is always 200, level 1 to 10.
struct localstc_challenge_entry {
    int gameId = 0;
    int difficulty = 200;
    int level = 1;
    int state = 0;  // 0 open, 1 done
    bool operator==(const localstc_challenge_entry&) const = default;
};

class xjqz_game_data_ctrl {
  public:
    static xjqz_game_data_ctrl* getInstance();
    // Drops the instance so that the next getInstance() starts again (tests).
    static void destroyInstance();

    xjqz_game_data_ctrl() = default;
    xjqz_game_data_ctrl(const xjqz_game_data_ctrl&) = delete;
    xjqz_game_data_ctrl& operator=(const xjqz_game_data_ctrl&) = delete;
    virtual ~xjqz_game_data_ctrl() = default;

    virtual int getDailyWatchVideoCount() const;
    virtual void setDailyWatchVideoCount(int count);

    // Start-up: language, player values, mode table. Run once by getInstance().
    void init();

    // Settings facade: a key starting with "XJ_" is stored without those three characters.
    static std::string localfunc_gdcStoredKey(std::string_view key);
    static int localfunc_gdcGetIntForKey(std::string_view key, int def);
    static void localfunc_gdcSetIntForKey(std::string_view key, int value);
    static bool localfunc_gdcGetBoolForKey(std::string_view key, bool def);
    static void localfunc_gdcSetBoolForKey(std::string_view key, bool value);
    static std::string localfunc_gdcGetStringForKey(std::string_view key, std::string_view def);
    static void localfunc_gdcSetStringForKey(std::string_view key, std::string_view value);
    static void localfunc_gdcDeleteValueForKey(std::string_view key);
    // Runs `changes` so that what they store reaches the settings file in one save (a kill leaves
    // all of it or none) and the cloud-backup text holds all of it or none.
    void localfunc_gdcSaveTogether(const std::function<void()>& changes);

    // Mode table.
    void localfunc_gdcInitModes();
    const std::vector<localstc_mode_info>& localfunc_gdcGetModeTable() const { return modes_; }
    // The first entry of that game; when none matches, the first entry of the table, or an empty
    // entry (game id 0, no difficulties) when the table is empty or lacks some games.
    localstc_mode_info* localfunc_gdcGetModeInfoByGameId(int gameId);
    int localfunc_gdcGetTableIdWithGameid(int gameId);
    int localfunc_gdcGetLevelId(int gameId, int difficulty, int level);
    bool localfunc_gdcIsDifficultyFinish(int gameId, int difficulty, int level);
    int localfunc_gdcGetTotalPassLevelByGameId(int gameId);

    // Unlocks and progress, straight through the store.
    bool localfunc_gdcIsModeUnlock(int gameId);
    void localfunc_gdcUnlockMode(int gameId, bool unlocked);
    bool localfunc_gdcIsDifficultyUnlock(int gameId, int difficulty);
    void localfunc_gdcSetDifficultyUnlock(int gameId, int difficulty, bool unlocked);
    int localfunc_gdcGetCurLevelByGameIdAndDifficultyId(int gameId, int difficulty);
    void localfunc_gdcSetCurLevelByGameIdAndDifficultyId(int gameId, int difficulty, int level);
    bool localfunc_gdcCheckLevelFinishByGameIdAndLevelId(int gameId, int index);
    void localfunc_gdcSetLevelFinishByGameIdAndLevelId(int gameId, int index, bool finished);
    bool localfunc_gdcIsGamePlayed(int gameId);
    void localfunc_gdcSetGamePlayed(int gameId, bool played);
    int localfunc_gdcGetRecentPlayGameId();
    void localfunc_gdcSetRecentPlayGameId(int gameId);
    int localfunc_gdcGetRecentPlayDifficulty();
    void localfunc_gdcSetRecentPlayDifficulty(int difficulty);
    void localfunc_gdcSetCurrentLevelData(int gameId, int difficulty, int level);
    // Unlocks the first locked game whose unlock level the player has reached; its game id, or 0.
    int localfunc_gdcCheckHasGameUnlcok();

    // Cuts the text at every separator into base-10 ints ("" and "null" give no items).
    static void localfunc_gdcSplitInts(const std::string& text, std::vector<int>& out,
                                       const std::string& separator);

    // Coins (0 to 99999), each change posted as "XJ_DIAMOND_CHANGED".
    int localfunc_gdcGetCoin();
    // Stores a balance (clamped to 0..99999) with no last change and no notification.
    void localfunc_gdcSetCoin(int coins);
    int localfunc_gdcGetAddCoin();
    void localfunc_gdcAddCoin(int amount);
    void localfunc_gdcSubCoin(int amount);

    // Experience and player level.
    int localfunc_gdcGetExp();
    void localfunc_gdcSetExp(int exp);
    void localfunc_gdcSetCurLevel(int level);
    void localfunc_gdcAddExp(int amount);
    int localfunc_gdcGetCurLevelPct();
    // The highest player level of the experience table (1 when the table is empty).
    int localfunc_gdcGetLastLevel();

    // Hints.
    int localfunc_gdcIsHintInSale();
    int localfunc_gdcGetHintCost();
    void localfunc_gdcSetHintInSaleTime(bool byVideo);

    // Rewarded videos.
    void localfunc_gdcAddDailyWatchVideoCount();
    int localfunc_gdcGetWatchVideoRate();
    int localfunc_gdcGetWatchVideoCoin();
    int localfunc_gdcGetWatchVideoHintTextID();
    std::string localfunc_gdcGetWatchVideoText();

    // Rating prompt.
    bool localfunc_gdcNeedRate();
    void localfunc_gdcRate();

    // Language and switches.
    int localfunc_gdcSetLanguageType(int type);
    bool localfunc_gdcIsNotifyOn();
    void localfunc_gdcSetNotify(bool on);
    bool localfunc_gdcIsCloudSynced();
    void localfunc_gdcSetCloudSynced(int on);

    // Daily reward.
    bool localfunc_gdcCanGetDailyReward();
    void localfunc_gdcSaveDailyRewardTime();
    void localfunc_gdcSetDailyRewardYear(int year);
    void localfunc_gdcSetDailyRewardMonth(int month);
    void localfunc_gdcSetDailyRewardDay(int day);
    // Stores the reward counter and sets the in-memory copy (a restored backup counts at once).
    void localfunc_gdcSetDailyRewardNowCount(int count);

    // Treasure chest, every four hours.
    int localfunc_gdcGetTreasureTime();
    bool localfunc_gdcCanGetTreasure();
    int localfunc_gdcGetNextTreasureTime();
    void localfunc_gdcSetTreasureTime(int unixSeconds);

    // Day rollover and daily challenge.
    void localfunc_gdcInitDailyAnalyseData();
    void localfunc_gdcRefreshDailyAnalyseData();
    void localfunc_gdcRefreshDailyChallengeData();
    void localfunc_gdcParseChallengeData();
    void localfunc_gdcFinishChallenge(int gameId);
    int localfunc_gdcGetChallengeLevelByGame(int gameId);
    void localfunc_gdcSetChallengeLevelByGame(int gameId, int level);
    std::vector<localstc_challenge_entry> getChallengeEntries() const;
    bool isAllChallengesDone() const;
    void setAllChallengesDone(bool done);

    // Starts a puzzle: marks the game played and replaces the running scene by the screen that
    // SceneRegistry builds for the game and difficulty. A puzzle that canOpenPuzzle refuses is not
    // started: the running scene stays, nothing is marked, and the player is told (refusePuzzle).
    void localfunc_gdcChangeSceneByGameId(int gameId, int difficulty, int level);
    // Whether the scene switch can start the puzzle: a screen plays the game and difficulty and its
    // builder is registered, and the level lies in the difficulty (1 to its level count; the daily
    // challenge, difficulty 200, from 1), and the screen's level check (SceneRegistry) accepts the
    // level. Every entry point asks before its exit animation runs.
    bool canOpenPuzzle(int gameId, int difficulty, int level);
    // The level part of canOpenPuzzle, for a screen that builds the next level in place: the level
    // lies in the difficulty and the level check of the game and difficulty's screen accepts it.
    bool levelPlayable(int gameId, int difficulty, int level);
    // Only whether the level lies in the difficulty.
    bool levelExists(int gameId, int difficulty, int level);
    // The short message a refused tap shows (the message box).
    static void refusePuzzle();

    // Texts in the player's language; "<br>" is a line feed in flagged texts.
    std::string localfunc_gdcGetText(int textId);
    // A new system-font label of the text (no fixed size, left and top aligned), autoreleased.
    eng::Label* localfunc_gdcGetLocaleLabel(const std::string& text, const std::string& fontName,
                                            int fontSize);

    // Sprite-sheet references: the first reference adds the sheet's frames to the engine's
    // sprite-frame cache, the last release removes them.
    void localfunc_gdcAddRefOfPlist(const std::string& sheet);
    void localfunc_gdcDecRefOfPlist(const std::string& sheet);
    int getPlistRefCount(const std::string& sheet) const;

    // Cloud-backup text: written from any thread as one consistent snapshot; read on the main
    // thread, applying only members of the expected type and range.
    std::string localfunc_gdcGetGameData();
    void localfunc_gdcParseGameData(const std::string& text);

    // Fields written at start-up and read by the screens.
    int getLanguageType() const;
    int getDeviceClass() const;
    void setDeviceClass(int deviceClass);
    float getBottomBarHeight() const;
    void setBottomBarHeight(float height);
    float getLevelListBarHeight() const;
    void setLevelListBarHeight(float height);
    int getCurrentGameId() const;
    int getCurrentDifficulty() const;
    int getCurrentLevel() const;
    // Pseudo-seconds of the last full-screen ad or video return.
    int getLastInterstitialTime() const;
    void setLastInterstitialTime(int pseudoSeconds);
    int getPlayerLevel() const;
    int getRewardCount() const;

  private:
    // Guards the fields that other threads read (the cloud-backup writer) against main-thread
    // changes; recursive because operations build on each other.
    mutable std::recursive_mutex mutex_;

    int videoCount_ = 0;
    int languageType_ = 0;
    float bottomBarHeight_ = 0.f;
    float levelListBarHeight_ = 0.f;
    bool allChallengesDone_ = false;
    std::vector<localstc_challenge_entry> challenges_;
    int deviceClass_ = 1;
    std::vector<localstc_mode_info> modes_;
    int exp_ = 0;
    int playerLevel_ = 0;
    int currentGameId_ = 0;
    int currentDifficulty_ = 0;
    int currentLevel_ = 0;
    int rewardCount_ = 0;
    int lastInterstitialTime_ = 0;
    std::map<std::string, int> sheetRefs_;

    void storeChallenges();
};
