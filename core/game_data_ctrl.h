// The player-data controller: progress, unlocks and the mode table, kept in the settings store
// through the settings facade; one instance for the life of the process.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/mode_info.h"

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

    // Mode table.
    void localfunc_gdcInitModes();
    const std::vector<localstc_mode_info>& localfunc_gdcGetModeTable() const { return modes_; }
    // The first entry of that game; the first entry of the table when none matches, and an empty
    // entry (game id 0, no difficulties) when the table is empty.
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

    int localfunc_gdcSetLanguageType(int type);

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
    int deviceClass_ = 1;
    std::vector<localstc_mode_info> modes_;
    int exp_ = 0;
    int playerLevel_ = 0;
    int currentGameId_ = 0;
    int currentDifficulty_ = 0;
    int currentLevel_ = 0;
    int rewardCount_ = 0;
    int lastInterstitialTime_ = 0;
};
