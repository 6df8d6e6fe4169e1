// The cloud-backup text of the player data: writer and reader.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/excel_data.h"
#include "core/game_data_ctrl.h"
#include "core/game_data_hooks.h"
#include "core/settings_keys.h"
#include "engine/platform/clock.h"
#include "engine/platform/settings_store.h"
#include "util/json_read.h"

namespace {

constexpr int kCoinMax = 99999;
// The longest hint sale (the one a video gives), in seconds from now.
constexpr std::int64_t kLongestSaleSeconds = 7200;
constexpr int kChallengeDifficulty = 200;
constexpr int kChallengeLevels = 10;

int clampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

std::string quoted(const std::string& text) {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return std::string(buf.GetString(), buf.GetSize());
}

std::string member(const std::string& key, const std::string& value) {
    return "\"" + key + "\":" + value;
}

std::string member(const std::string& key, int value) {
    return member(key, std::to_string(value));
}

// The int member `name` of an object, when present, an int and within [lo, hi].
bool intMember(const rapidjson::Value& obj, const char* name, int& out, int lo = INT_MIN, int hi = INT_MAX) {
    auto it = obj.FindMember(name);
    if (it == obj.MemberEnd() || !it->value.IsInt()) return false;
    const int v = it->value.GetInt();
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

// The objects of the array member `name`; none when it is absent or not an array.
std::vector<const rapidjson::Value*> objectsOf(const rapidjson::Value& root, const std::string& name) {
    std::vector<const rapidjson::Value*> out;
    auto it = root.FindMember(name.c_str());
    if (it == root.MemberEnd() || !it->value.IsArray()) return out;
    for (const auto& v : it->value.GetArray())
        if (v.IsObject()) out.push_back(&v);
    return out;
}

}  // namespace

std::string xjqz_game_data_ctrl::localfunc_gdcGetGameData() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const auto& version = GameDataHooks::current().appVersion;
    std::vector<std::string> members = {
        member("version", quoted(version ? version() : std::string("7"))),
        member("sync_cloud", localfunc_gdcIsCloudSynced() ? 1 : 0),
        member("level", playerLevel_),
        member("exp", exp_),
        member("coin", localfunc_gdcGetCoin()),
        member("hintTime", localfunc_gdcGetIntForKey(keys::kSaleTime, 0)),
        member("dailyTime_year", localfunc_gdcGetIntForKey(keys::kDailyYear, 0)),
        member("dailyTime_month", localfunc_gdcGetIntForKey(keys::kDailyMonth, 0)),
        member("dailyTime_day", localfunc_gdcGetIntForKey(keys::kDailyDay, 0)),
        member("dailyTime_count", localfunc_gdcGetIntForKey(keys::kDailyCount, keys::kDailyCountDefault)),
        member("fourthTime", localfunc_gdcGetTreasureTime()),
    };
    for (std::size_t i = 0; i < modes_.size(); ++i) {
        const int game = 100 * static_cast<int>(i + 1);
        // The difficulty count of game G is game G's own, wherever the mode table lists it.
        const localstc_mode_info* mode = nullptr;
        for (const auto& m : modes_)
            if (m.gameId == game && !mode) mode = &m;
        const int n = mode ? mode->difficultyCount() : 0;
        std::string inner = member("gameid", game) + "," +
                            member("lock", localfunc_gdcIsModeUnlock(game) ? 1 : 0) + "," +
                            member("hasplay", localfunc_gdcIsGamePlayed(game) ? 1 : 0);
        for (int d = 0; d < n; ++d) {
            inner += "," + member("difficulty_" + std::to_string(d),
                                  localfunc_gdcGetCurLevelByGameIdAndDifficultyId(game, d));
            inner += "," + member("difficulty_pass_" + std::to_string(d),
                                  localfunc_gdcCheckLevelFinishByGameIdAndLevelId(game, d) ? 1 : 0);
        }
        members.push_back(member("game_" + std::to_string(game), "[{" + inner + "}]"));
    }
    for (std::size_t k = 0; k < challenges_.size(); ++k) {
        const auto& e = challenges_[k];
        members.push_back(member("DailyChallenge_" + std::to_string(k + 1),
                                 "[{" + member("gameid", e.gameId) + "," +
                                     member("difficulty", e.difficulty) + "," + member("level", e.level) +
                                     "," + member("state", e.state) + "}]"));
    }
    std::string text = "{\n";
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i) text += ",\n";
        text += members[i];
    }
    return text + "}";
}

void xjqz_game_data_ctrl::localfunc_gdcParseGameData(const std::string& text) {
    rapidjson::Document doc;
    if (!util::parseJson(doc, text) || !doc.IsObject()) return;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The whole restore reaches the file in one save: a kill never leaves it half cloud, half
    // device.
    eng::SettingsBatch batch(eng::settings());
    // Times and dates a backup could not hold: a claim, a chest opening or a sale beyond what the
    // game would have written by now.
    const std::int64_t now = eng::clock().nowSeconds();
    const int thisYear = eng::clock().localNow().year;
    int v = 0;
    if (intMember(doc, "sync_cloud", v, 0, 1)) localfunc_gdcSetCloudSynced(v);
    if (intMember(doc, "level", v, 1, localfunc_gdcGetLastLevel())) localfunc_gdcSetCurLevel(v);
    // Experience lies below what the next player level needs (none at the last level).
    const auto* next = ExcelData::getInstance()->find<LOCALSTC_Exp>(playerLevel_ + 1);
    const int expMax = next ? std::max(0, next->expNeeded() - 1) : 0;
    if (intMember(doc, "exp", v, 0, expMax)) localfunc_gdcSetExp(v);
    if (intMember(doc, "coin", v, 0, kCoinMax)) localfunc_gdcSetCoin(v);
    if (intMember(doc, "hintTime", v, 0, clampToInt(now + kLongestSaleSeconds)))
        localfunc_gdcSetIntForKey(keys::kSaleTime, v);
    // 0 is the "never claimed" of each part of the date.
    if (intMember(doc, "dailyTime_year", v, 0, thisYear)) localfunc_gdcSetDailyRewardYear(v);
    if (intMember(doc, "dailyTime_month", v, 0, 12)) localfunc_gdcSetDailyRewardMonth(v);
    if (intMember(doc, "dailyTime_day", v, 0, 31)) localfunc_gdcSetDailyRewardDay(v);
    if (intMember(doc, "dailyTime_count", v, 1)) localfunc_gdcSetDailyRewardNowCount(v);
    if (intMember(doc, "fourthTime", v, 0, clampToInt(now))) localfunc_gdcSetTreasureTime(v);

    for (std::size_t i = 0; i < modes_.size(); ++i) {
        const int game = 100 * static_cast<int>(i + 1);
        const localstc_mode_info* mode = nullptr;
        for (const auto& m : modes_)
            if (m.gameId == game && !mode) mode = &m;
        const int n = mode ? mode->difficultyCount() : 0;
        for (const rapidjson::Value* obj : objectsOf(doc, "game_" + std::to_string(game))) {
            if (intMember(*obj, "lock", v, 0, 1)) localfunc_gdcUnlockMode(game, v != 0);
            if (intMember(*obj, "hasplay", v, 0, 1)) localfunc_gdcSetGamePlayed(game, v != 0);
            for (int d = 0; d < n; ++d) {
                const std::string level = "difficulty_" + std::to_string(d);
                const std::string pass = "difficulty_pass_" + std::to_string(d);
                if (intMember(*obj, level.c_str(), v, 0, mode->levelsOf(d)))
                    localfunc_gdcSetCurLevelByGameIdAndDifficultyId(game, d, v);
                if (intMember(*obj, pass.c_str(), v, 0, 1))
                    localfunc_gdcSetLevelFinishByGameIdAndLevelId(game, d, v != 0);
            }
        }
    }

    // A challenge is one of the mode table's games, on the challenge difficulty, at one of its
    // ten levels, open or done.
    auto isGame = [this](int id) {
        return std::any_of(modes_.begin(), modes_.end(), [id](const auto& m) { return m.gameId == id; });
    };
    bool restored = false;
    for (std::size_t k = 0; k < challenges_.size(); ++k) {
        for (const rapidjson::Value* obj : objectsOf(doc, "DailyChallenge_" + std::to_string(k + 1))) {
            auto& e = challenges_[k];
            restored = true;
            if (intMember(*obj, "gameid", v) && isGame(v)) e.gameId = v;
            if (intMember(*obj, "difficulty", v, kChallengeDifficulty, kChallengeDifficulty))
                e.difficulty = v;
            if (intMember(*obj, "level", v, 1, kChallengeLevels)) e.level = v;
            if (intMember(*obj, "state", v, 0, 1)) e.state = v;
        }
    }
    // Restored challenges are stored too, so that a later finish does not mix old and new sets.
    if (restored) storeChallenges();
}
