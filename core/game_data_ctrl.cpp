/*
 * Keeps the session's state in fields and the lasting progress in the settings store, reached
 * through the key helpers. init() seeds the fields from the store and builds modes_ by joining
 * ModeInfo and ModeExtraData records from ExcelData; lookups of games, level numbers and totals
 * then walk that list. The mutex is recursive because locked methods call one another, as
 * localfunc_gdcInitModes() does with localfunc_gdcUnlockMode(). Fields such as playerLevel_ are
 * copies, so writing their setting through the key helpers does not change them.
 */
#include "core/game_data_ctrl.h"
#include "util/text_numbers.h"

#include <algorithm>
#include <atomic>
#include <climits>

#include "core/excel_data.h"
#include "core/settings_keys.h"
#include "engine/platform/device_language.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"

namespace {

std::atomic<xjqz_game_data_ctrl*> g_instance{nullptr};
std::mutex& instanceMutex() {
    static std::mutex m;
    return m;
}

// ModeInfo keys in mode-table order.
constexpr int kModeKeys[] = {1, 2, 3, 4, 10, 11, 9, 5, 6, 7, 8, 12, 13};
// Added to a difficulty's name text id to get the id of its second text: 100 gives 511.
constexpr int kSecondTextOffset = 411;

// Leading base-10 digits with an optional sign after optional blanks; 0 without digits; clamped
// to the int range instead of overflowing.
int parseLeadingInt(std::string_view s) {
    return text_util::leadingInt(s).value_or(0);
}

}  // namespace

xjqz_game_data_ctrl* xjqz_game_data_ctrl::getInstance() {
    xjqz_game_data_ctrl* p = g_instance.load(std::memory_order_acquire);
    if (p) return p;
    std::lock_guard<std::mutex> lock(instanceMutex());
    p = g_instance.load(std::memory_order_relaxed);
    if (!p) {
        p = new xjqz_game_data_ctrl();
        // Runs with the creation mutex held and the instance still unpublished. Nothing called
        // from init() may use getInstance(), which would lock this non-recursive mutex a second
        // time on the same thread.
        p->init();
        // Stored last, so the lock-free path above cannot return an object whose mode table is
        // still being built.
        g_instance.store(p, std::memory_order_release);
    }
    return p;
}

void xjqz_game_data_ctrl::destroyInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    // The next getInstance() builds a new object and reads the settings again; pointers to the old
    // one, or to its mode entries, are dead.
    delete g_instance.exchange(nullptr);
}

int xjqz_game_data_ctrl::getDailyWatchVideoCount() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return videoCount_;
}

void xjqz_game_data_ctrl::setDailyWatchVideoCount(int count) {
    // Changes the field alone; nothing is written to the settings here.
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    videoCount_ = count;
}

void xjqz_game_data_ctrl::init() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    deviceClass_ = 1;
    currentGameId_ = currentDifficulty_ = currentLevel_ = 0;
    lastInterstitialTime_ = 0;
    // Writes the device's language to the setting and the field, 0 for Chinese and 1 otherwise.
    // The later read of the same key gets this value back, so each init() starts from the device
    // language.
    localfunc_gdcSetLanguageType(eng::deviceLanguage() == eng::Language::Chinese ? 0 : 1);
    exp_ = localfunc_gdcGetIntForKey(keys::kRoleExp, 0);
    playerLevel_ = localfunc_gdcGetIntForKey(keys::kUserLevel, keys::kUserLevelDefault);
    rewardCount_ = localfunc_gdcGetIntForKey(keys::kDailyCount, keys::kDailyCountDefault);
    languageType_ = localfunc_gdcGetIntForKey(keys::kLanguage, 0);
    localfunc_gdcInitModes();
    localfunc_gdcInitDailyAnalyseData();
    localfunc_gdcParseChallengeData();
}

// Settings facade.

std::string xjqz_game_data_ctrl::localfunc_gdcStoredKey(std::string_view key) {
    // Removes one prefix at most: "XJ_XJ_a" is stored as "XJ_a", and a key without the prefix
    // passes unchanged.
    if (key.size() >= 3 && key.substr(0, 3) == "XJ_") key.remove_prefix(3);
    return std::string(key);
}

// The key helpers do not take mutex_. Code that must change a setting and a field as one step
// holds it around both, as localfunc_gdcSetLanguageType() does.
int xjqz_game_data_ctrl::localfunc_gdcGetIntForKey(std::string_view key, int def) {
    return eng::settings().getInt(localfunc_gdcStoredKey(key), def);
}
void xjqz_game_data_ctrl::localfunc_gdcSetIntForKey(std::string_view key, int value) {
    eng::settings().setInt(localfunc_gdcStoredKey(key), value);
}
void xjqz_game_data_ctrl::localfunc_gdcSaveTogether(const std::function<void()>& changes) {
    // Locals are destroyed in reverse order, so the batch ends while the mutex is still held, also
    // when changes() throws. The lock being recursive, changes() may call the locking setters.
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    eng::SettingsBatch batch(eng::settings());
    changes();
}
bool xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(std::string_view key, bool def) {
    return eng::settings().getBool(localfunc_gdcStoredKey(key), def);
}
void xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(std::string_view key, bool value) {
    eng::settings().setBool(localfunc_gdcStoredKey(key), value);
}
std::string xjqz_game_data_ctrl::localfunc_gdcGetStringForKey(std::string_view key, std::string_view def) {
    return eng::settings().getString(localfunc_gdcStoredKey(key), def);
}
void xjqz_game_data_ctrl::localfunc_gdcSetStringForKey(std::string_view key, std::string_view value) {
    eng::settings().setString(localfunc_gdcStoredKey(key), value);
}
void xjqz_game_data_ctrl::localfunc_gdcDeleteValueForKey(std::string_view key) {
    eng::settings().remove(localfunc_gdcStoredKey(key));
}

// Mode table.

void xjqz_game_data_ctrl::localfunc_gdcInitModes() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    ExcelData* data = ExcelData::getInstance();
    // A missing entry reads as true, which makes the very first run the one that hands out the
    // initial unlocks.
    const bool firstStart = localfunc_gdcGetBoolForKey(keys::kFirstCheckLock, true);
    // Invalidates the entry pointers that localfunc_gdcGetModeInfoByGameId() gave out, so no
    // caller may hold one across a rebuild.
    modes_.clear();
    for (int p = 1; p <= static_cast<int>(std::size(kModeKeys)); ++p) {
        const LOCALSTC_ModeInfo* info = data->find<LOCALSTC_ModeInfo>(kModeKeys[p - 1]);
        if (!info) {
            eng::logWarn("mode table: no ModeInfo record ", kModeKeys[p - 1], "; position ", p, " skipped");
            // Later entries keep their own p, so after a gap an entry's position is no longer its
            // index plus one. The shorter list also tells the lookup by game id that the table is
            // partial.
            continue;
        }
        // Looked up by position, unlike ModeInfo, which goes through kModeKeys: position 5 reads
        // ModeInfo key 10 but extra data key 5. Without this record the entry keeps its default
        // unlock values.
        const LOCALSTC_ModeExtraData* extra = data->find<LOCALSTC_ModeExtraData>(p);
        localstc_mode_info m;
        m.position = p;
        m.gameId = info->gameId();
        m.nameText = info->nameTextId();
        // Points into the table store and is valid only until ExcelData::destroyInstance().
        m.record = info;
        if (extra) {
            m.extraValue = extra->extraValue();
            m.startsUnlocked = extra->startsUnlocked();
            m.unlockList = std::string(extra->unlockList());
        }
        // The three lists are split independently; nothing here makes their lengths equal.
        localfunc_gdcSplitInts(std::string(info->difficultyNames()), m.difficultyNames, "|");
        localfunc_gdcSplitInts(std::string(info->levelsPerDifficulty()), m.levelsPerDifficulty, "|");
        localfunc_gdcSplitInts(std::string(info->difficultyCosts()), m.difficultyCosts, "|");
        // A name id so large that its second text has no id gets none (text 0 is empty).
        for (int id : m.difficultyNames)
            m.difficultySecondTexts.push_back(id <= INT_MAX - kSecondTextOffset ? id + kSecondTextOffset : 0);
        // Summed in a wider type and then clamped: two counts of 2000000000 give 2147483647
        // instead of overflowing.
        long long total = 0;
        for (int n : m.levelsPerDifficulty) total += n;
        m.totalLevels = static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
        // Limited to the first run, so later runs do not overwrite an unlock flag that has changed
        // since.
        if (firstStart && m.startsUnlocked != 0) localfunc_gdcUnlockMode(m.gameId, true);
        modes_.push_back(std::move(m));
    }
    // Cleared after the loop, so a run that ends partway leaves the flag set; repeating the
    // unlocks just writes the same values.
    if (firstStart) localfunc_gdcSetBoolForKey(keys::kFirstCheckLock, false);
}

localstc_mode_info* xjqz_game_data_ctrl::localfunc_gdcGetModeInfoByGameId(int gameId) {
    for (auto& m : modes_)
        if (m.gameId == gameId) return &m;
    // With a complete table an unknown game falls back to the first entry; with an empty or
    // partial one the game may be among the missing, so it gets an entry without difficulties.
    if (modes_.size() == std::size(kModeKeys)) return &modes_.front();
    // Every miss shares this one object, so callers must treat the result as read-only. The
    // function does not return null.
    static localstc_mode_info empty;
    return &empty;
}

int xjqz_game_data_ctrl::localfunc_gdcGetTableIdWithGameid(int gameId) {
    for (const auto& m : modes_)
        if (m.gameId == gameId) return m.position;
    // An unknown game gets position 1, whether the table is complete or not.
    return 1;
}

int xjqz_game_data_ctrl::localfunc_gdcGetLevelId(int gameId, int difficulty, int level) {
    // Difficulty 200 has its own number range and skips the sum: level 7 gives 10007.
    if (difficulty == 200) return 10000 + level;
    if (difficulty <= 0) return level;
    const localstc_mode_info* m = localfunc_gdcGetModeInfoByGameId(gameId);
    long long id = level;
    // Adds the sizes of all earlier difficulties, giving a number that runs through the whole
    // game. If difficulties 0 and 1 have 50 and 60 levels, level 5 of difficulty 2 becomes 115. A
    // difficulty past the last one stops at the game's count.
    for (int d = 0; d < difficulty && d < m->difficultyCount(); ++d) id += m->levelsOf(d);
    return static_cast<int>(std::clamp<long long>(id, INT_MIN, INT_MAX));
}

bool xjqz_game_data_ctrl::localfunc_gdcIsDifficultyFinish(int gameId, int difficulty, int level) {
    // With 50 levels, 49 is not finished and 50 is. A difficulty that reports no levels counts as
    // finished for any level from 0 up.
    return localfunc_gdcGetModeInfoByGameId(gameId)->levelsOf(difficulty) <= level;
}

int xjqz_game_data_ctrl::localfunc_gdcGetTotalPassLevelByGameId(int gameId) {
    // The number of names decides how many difficulties are summed. An unknown game may borrow the
    // first mode's names here, but its progress is still read under its own id.
    const int n = static_cast<int>(localfunc_gdcGetModeInfoByGameId(gameId)->difficultyNames.size());
    long long total = 0;
    for (int d = 0; d < n; ++d) total += localfunc_gdcGetCurLevelByGameIdAndDifficultyId(gameId, d);
    return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

// Unlocks and progress.

bool xjqz_game_data_ctrl::localfunc_gdcIsModeUnlock(int gameId) {
    return localfunc_gdcGetBoolForKey(keys::modeUnlock(gameId), false);
}
void xjqz_game_data_ctrl::localfunc_gdcUnlockMode(int gameId, bool unlocked) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    localfunc_gdcSetBoolForKey(keys::modeUnlock(gameId), unlocked);
}
bool xjqz_game_data_ctrl::localfunc_gdcIsDifficultyUnlock(int gameId, int difficulty) {
    return localfunc_gdcGetBoolForKey(keys::difficultyUnlock(gameId, difficulty), false);
}
void xjqz_game_data_ctrl::localfunc_gdcSetDifficultyUnlock(int gameId, int difficulty, bool unlocked) {
    localfunc_gdcSetBoolForKey(keys::difficultyUnlock(gameId, difficulty), unlocked);
}
int xjqz_game_data_ctrl::localfunc_gdcGetCurLevelByGameIdAndDifficultyId(int gameId, int difficulty) {
    // A difficulty without stored progress reads 0 and so adds nothing to the total above.
    return localfunc_gdcGetIntForKey(keys::modeLevel(gameId, difficulty), 0);
}
void xjqz_game_data_ctrl::localfunc_gdcSetCurLevelByGameIdAndDifficultyId(int gameId, int difficulty,
                                                                          int level) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    localfunc_gdcSetIntForKey(keys::modeLevel(gameId, difficulty), level);
}
bool xjqz_game_data_ctrl::localfunc_gdcCheckLevelFinishByGameIdAndLevelId(int gameId, int index) {
    // The key carries a game and an index but no difficulty, so the index must already differ
    // between levels of different difficulties.
    return localfunc_gdcGetBoolForKey(keys::modeFinish(gameId, index), false);
}
void xjqz_game_data_ctrl::localfunc_gdcSetLevelFinishByGameIdAndLevelId(int gameId, int index,
                                                                        bool finished) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    localfunc_gdcSetBoolForKey(keys::modeFinish(gameId, index), finished);
}
bool xjqz_game_data_ctrl::localfunc_gdcIsGamePlayed(int gameId) {
    return localfunc_gdcGetBoolForKey(keys::modePlayed(gameId), false);
}
void xjqz_game_data_ctrl::localfunc_gdcSetGamePlayed(int gameId, bool played) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    localfunc_gdcSetBoolForKey(keys::modePlayed(gameId), played);
}
int xjqz_game_data_ctrl::localfunc_gdcGetRecentPlayGameId() {
    return localfunc_gdcGetIntForKey(keys::kRecentGameId, 0);
}
void xjqz_game_data_ctrl::localfunc_gdcSetRecentPlayGameId(int gameId) {
    localfunc_gdcSetIntForKey(keys::kRecentGameId, gameId);
}
int xjqz_game_data_ctrl::localfunc_gdcGetRecentPlayDifficulty() {
    return localfunc_gdcGetIntForKey(keys::kRecentDifficulty, 0);
}
void xjqz_game_data_ctrl::localfunc_gdcSetRecentPlayDifficulty(int difficulty) {
    localfunc_gdcSetIntForKey(keys::kRecentDifficulty, difficulty);
}

void xjqz_game_data_ctrl::localfunc_gdcSetCurrentLevelData(int gameId, int difficulty, int level) {
    {
        // The block ends the lock before the settings are written. The three fields change
        // together, but a reader that calls their getters one by one can still fall between two
        // updates.
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        currentGameId_ = gameId;
        currentDifficulty_ = difficulty;
        currentLevel_ = level;
    }
    // Game and difficulty are stored, the level is not. After a restart the recent-play getters
    // still answer, while the current fields begin at 0.
    localfunc_gdcSetRecentPlayGameId(gameId);
    localfunc_gdcSetRecentPlayDifficulty(difficulty);
}

// Unlocks at most one game per call, the first locked one in table order whose requirement is met,
// and returns its id, or 0 when there is none. With the list "1|5", player level 4 is too low and
// 5 is enough. To unlock all that are due, call it until it returns 0.
int xjqz_game_data_ctrl::localfunc_gdcCheckHasGameUnlcok() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (const auto& m : modes_) {
        if (localfunc_gdcIsModeUnlock(m.gameId)) continue;
        std::vector<int> unlock;
        localfunc_gdcSplitInts(m.unlockList, unlock, "|");
        // A list without a level element never unlocks its game by level.
        if (unlock.size() < 2 || unlock[1] > playerLevel_) continue;
        // Written before returning, so the next call passes over this game and can reach a later
        // one.
        localfunc_gdcUnlockMode(m.gameId, true);
        return m.gameId;
    }
    return 0;
}

void xjqz_game_data_ctrl::localfunc_gdcSplitInts(const std::string& text, std::vector<int>& out,
                                                 const std::string& separator) {
    // Replaces what out held. Empty text and the word "null" give an empty list, not a single 0.
    out.clear();
    if (text.empty() || text == "null") return;
    // An empty separator would match at start without ever moving it, and the loop below would not
    // end; the text is read as one number instead.
    if (separator.empty()) {
        out.push_back(parseLeadingInt(text));
        return;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            // The piece after the last separator counts even when empty, and pieces without digits
            // become 0: "3|x|5" gives 3, 0, 5 and "3|" gives 3, 0.
            out.push_back(parseLeadingInt(std::string_view(text).substr(start)));
            return;
        }
        out.push_back(parseLeadingInt(std::string_view(text).substr(start, at - start)));
        start = at + separator.size();
    }
}

int xjqz_game_data_ctrl::localfunc_gdcSetLanguageType(int type) {
    // One lock covers the setting and its copy, so getLanguageType() cannot run between the two
    // writes. The type is stored without a range check.
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    localfunc_gdcSetIntForKey(keys::kLanguage, type);
    languageType_ = type;
    return type;
}

// Fields.

int xjqz_game_data_ctrl::getLanguageType() const {
    // The getters here lock for a single read; two calls in a row are not one step, and another
    // thread may write between them.
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return languageType_;
}
int xjqz_game_data_ctrl::getDeviceClass() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return deviceClass_;
}
void xjqz_game_data_ctrl::setDeviceClass(int deviceClass) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Kept in memory only: a new instance starts again at class 1.
    deviceClass_ = deviceClass;
}
float xjqz_game_data_ctrl::getBottomBarHeight() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return bottomBarHeight_;
}
void xjqz_game_data_ctrl::setBottomBarHeight(float height) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // init() does not assign either bar height, so until the setters run both hold their members'
    // initial values.
    bottomBarHeight_ = height;
}
float xjqz_game_data_ctrl::getLevelListBarHeight() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return levelListBarHeight_;
}
void xjqz_game_data_ctrl::setLevelListBarHeight(float height) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    levelListBarHeight_ = height;
}
int xjqz_game_data_ctrl::getCurrentGameId() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return currentGameId_;
}
int xjqz_game_data_ctrl::getCurrentDifficulty() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return currentDifficulty_;
}
int xjqz_game_data_ctrl::getCurrentLevel() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return currentLevel_;
}
int xjqz_game_data_ctrl::getLastInterstitialTime() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return lastInterstitialTime_;
}
void xjqz_game_data_ctrl::setLastInterstitialTime(int pseudoSeconds) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Not stored, and 0 after init(). The value is kept as given, so compare it only with readings
    // of the same clock.
    lastInterstitialTime_ = pseudoSeconds;
}
int xjqz_game_data_ctrl::getPlayerLevel() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The same copy that localfunc_gdcCheckHasGameUnlcok() compares with a game's required level.
    return playerLevel_;
}
int xjqz_game_data_ctrl::getRewardCount() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return rewardCount_;
}
