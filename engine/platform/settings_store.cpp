/*
 * Keeps typed values in a map guarded by one mutex and mirrors them to a JSON file through a
 * background thread. A change sets dirty_; commitLocked() turns the whole map into text and leaves
 * it in pending_, where writerLoop() picks it up and writes it with the lock released. commit(),
 * frameEnd(), flush() and the end of a batch all lead to commitLocked(), which puts the work off
 * while a batch is open. The counters handed_ and written_ tell flush() when the writer has caught
 * up. The free functions at the end manage one instance, created on demand under a mutex of its
 * own.
 */
#include "engine/platform/settings_store.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "util/json_read.h"

namespace eng {
namespace {

// File layout: {"bool":{k:v},"int":{k:v},"float":{k:v},"string":{k:v}}; a key sits in one group.
constexpr const char* kGroups[] = {"bool", "int", "float", "string"};
// Halfway from the largest float to the next power of two: every double below it rounds to a float.
constexpr double kFloatLimit = 3.4028235677973366e38;

// Takes the first free name from ".bad", ".bad1" up to ".bad999", so copies kept earlier survive.
// An empty result means that the rename failed or that every name is taken; load() then goes
// memory-only.
std::string moveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int n = 0; n < 1000; ++n) {
        std::string target = path + ".bad" + (n ? std::to_string(n) : std::string());
        if (fs::exists(target, ec)) continue;
        fs::rename(path, target, ec);
        return ec ? std::string() : target;
    }
    return {};
}

}  // namespace

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
    load();
}

// Runs from the constructor, before another thread can know the object, so it takes no lock.
// Values gather in a local map and reach values_ only when the whole file has passed, so a fault
// in the last group leaves the store empty, not half filled.
void SettingsStore::load() {
    // A temporary file left by a crash mid-save is never the store: the rename did not happen.
    std::remove((path_ + ".tmp").c_str());
    FileRead file = fileUtils().read(path_, kMaxDataFileBytes);
    if (file.status == FileRead::Status::Missing) return;
    std::string why = "it cannot be read";
    rapidjson::Document doc;
    bool ok =
        file.ok() &&
        util::parseJson(
            doc, std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()), &why);
    if (ok && !doc.IsObject()) {
        ok = false;
        why = "its root is not an object";
    }
    std::map<std::string, Value, std::less<>> loaded;
    // g is both the index of the group name and the index of the alternative in Value, so the two
    // lists must keep the same order. Testing ok here ends this loop after the inner one breaks.
    for (int g = 0; ok && g < 4; ++g) {
        auto group = doc.FindMember(kGroups[g]);
        if (group == doc.MemberEnd()) continue;
        if (!group->value.IsObject()) {
            ok = false;
            why = std::string("group \"") + kGroups[g] + "\" is not an object";
            break;
        }
        for (auto& m : group->value.GetObject()) {
            std::string key(m.name.GetString(), m.name.GetStringLength());
            const auto& v = m.value;
            // Kinds are strict: 3.0 or 5000000000 in the int group fails IsInt() and rejects the
            // whole file, while the float group accepts a plain 3.
            if (g == 0 && v.IsBool()) {
                loaded[key] = v.GetBool();
            } else if (g == 1 && v.IsInt()) {
                loaded[key] = v.GetInt();
            } else if (g == 2 && v.IsNumber()) {
                // A number beyond the float range has no value here; its key keeps the default.
                // The parse may land a little above the largest float, which still rounds to it.
                const double d = v.GetDouble();
                const double largest = std::numeric_limits<float>::max();
                if (std::fabs(d) < kFloatLimit)
                    loaded[key] = static_cast<float>(std::clamp(d, -largest, largest));
                else
                    logWarn("settings store ", path_, ": float \"", key, "\" is out of range; ignored");
            } else if (g == 3 && v.IsString()) {
                loaded[key] = std::string(v.GetString(), v.GetStringLength());
            } else {
                ok = false;
                why = std::string("\"") + key + "\" is not a " + kGroups[g];
                break;
            }
        }
    }
    if (!ok) {
        const std::string kept = moveAside(path_);
        if (kept.empty()) {
            // Saving would replace the only copy of what could not be read.
            memoryOnly_ = true;
            lastSaveOk_ = false;
            logWarn("settings store ", path_, " is unreadable (", why,
                    ") and cannot be moved aside; it is left as it is and nothing is saved this run");
        } else {
            logWarn("settings store ", path_, " is unreadable (", why, "); kept as ", kept,
                    ", starting with defaults");
        }
        return;
    }
    values_ = std::move(loaded);
}

// flush() needs a running writer, so the stop flag comes after it. The flag is set under the lock;
// otherwise the writer could test its condition just before the change and sleep through the
// wake-up. A store that has handed over no snapshot has no thread to join.
SettingsStore::~SettingsStore() {
    flush();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopWriter_ = true;
    }
    writerWake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

// The caller holds mutex_. The map is walked once per group, picking the entries whose variant
// index matches, so a group without entries is still written as an empty object.
std::string SettingsStore::snapshotLocked() const {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.StartObject();
    for (int g = 0; g < 4; ++g) {
        w.Key(kGroups[g]);
        w.StartObject();
        for (const auto& [key, value] : values_) {
            if (static_cast<int>(value.index()) != g) continue;
            w.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
            switch (g) {
                case 0:
                    w.Bool(std::get<bool>(value));
                    break;
                case 1:
                    w.Int(std::get<int>(value));
                    break;
                case 2:
                    w.Double(static_cast<double>(std::get<float>(value)));
                    break;
                default: {
                    const auto& s = std::get<std::string>(value);
                    w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
                }
            }
        }
        w.EndObject();
    }
    w.EndObject();
    return std::string(buf.GetString(), buf.GetSize());
}

void SettingsStore::commitLocked(std::unique_lock<std::mutex>&) {
    if (!dirty_) return;
    // Half a batch is never written: the batch's end commits.
    if (batchDepth_ > 0) {
        commitAtBatchEnd_ = true;
        return;
    }
    dirty_ = false;
    commitAtBatchEnd_ = false;
    batchChanged_ = false;
    dirtySince_.reset();
    // dirty_ is already cleared, so a memory-only store does not come back here at every frame
    // end.
    if (memoryOnly_) {
        lastSaveOk_ = false;
        return;
    }
    std::string text = snapshotLocked();
    ++commits_;
    // The observer runs with mutex_ held, so it must not call a method of this store that locks
    // it.
    if (saveObserver_) saveObserver_(text);
    // A snapshot the writer has not come to yet is older than this one: only the newest counts.
    pending_ = std::move(text);
    ++handed_;
    // The thread starts with the first snapshot, so a store that is just read has none. It waits
    // for mutex_ and then finds pending_ already set.
    if (!writer_.joinable()) writer_ = std::thread([this] { writerLoop(); });
    writerWake_.notify_one();
}

void SettingsStore::writerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        writerWake_.wait(lock, [this] { return pending_.has_value() || stopWriter_; });
        // Reached without a snapshot only when stopping, so one handed over just before the stop
        // is still written.
        if (!pending_) return;
        const std::string text = std::move(*pending_);
        // Moving the text out leaves the optional engaged; without the reset the next pass would
        // write the moved-from string over the file.
        pending_.reset();
        // Read under the same lock as pending_, so it is the number of the snapshot taken. If 6
        // and 7 are handed over while 5 is being written, the next pass takes 7, and written_ goes
        // from 5 to 7, which also releases a flush() waiting for 6.
        const std::uint64_t handed = handed_;
        // The file is written without the lock: readers and writers of values never wait for it.
        lock.unlock();
        const bool ok = fileUtils().writeFileAtomic(path_, text);
        lock.lock();
        // A failed write is tried again with the next change (set() marks an unchanged value
        // dirty while the last write failed), not at every frame.
        lastSaveOk_ = ok;
        // Advances after a failed write too, so flush() returns instead of waiting forever;
        // lastSaveOk() tells the outcome.
        written_ = handed;
        writerDone_.notify_all();
    }
}

void SettingsStore::commit() {
    std::unique_lock<std::mutex> lock(mutex_);
    commitLocked(lock);
}

void SettingsStore::frameEnd(float dt) {
    std::unique_lock<std::mutex> lock(mutex_);
    frameTime_ += std::max(0.0f, dt);
    if (!dirty_) return;
    // Later changes do not restart the delay: one first seen at 10.0 s is committed by the first
    // frame end at or after 12.0 s.
    if (!dirtySince_) dirtySince_ = frameTime_;
    if (batchChanged_ || frameTime_ - *dirtySince_ >= kLooseDelay) commitLocked(lock);
}

void SettingsStore::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (batchDepth_ > 0) {
        // Waiting here would deadlock, since this same thread has to end the batch.
        if (batchOwner_ == std::this_thread::get_id()) {
            if (dirty_) commitAtBatchEnd_ = true;
            return;
        }
        batchEnded_.wait(lock, [this] { return batchDepth_ == 0; });
    }
    commitLocked(lock);
    // Taken even when nothing was dirty, so an earlier snapshot still on its way is waited for. A
    // memory-only store hands nothing over, both counters stay 0 and the wait ends at once.
    const std::uint64_t target = handed_;
    writerDone_.wait(lock, [this, target] { return written_ >= target; });
}

std::uint64_t SettingsStore::commitCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return commits_;
}

void SettingsStore::beginBatch() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (batchDepth_++ == 0) batchOwner_ = std::this_thread::get_id();
}

void SettingsStore::endBatch() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An end without a begin is ignored, and an inner end just lowers the depth.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    batchOwner_ = std::thread::id();
    // From now on the next frameEnd() commits these changes without the loose delay.
    batchChanged_ = batchChanged_ || inBatchChange_;
    inBatchChange_ = false;
    batchEnded_.notify_all();
    if (commitAtBatchEnd_) commitLocked(lock);
}

void SettingsStore::setSaveObserver(SaveObserver observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    saveObserver_ = std::move(observer);
}

void SettingsStore::set(std::string_view key, Value value) {
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
        logWarn("settings store: float \"", key, "\" is not finite; not stored");
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Variants compare their kind first, so float 1.0 over int 1 counts as a change and moves the
    // key to another group of the file.
    auto it = values_.find(key);
    if (it != values_.end()) {
        // An unchanged value needs no save, unless the last save failed.
        if (it->second == value && lastSaveOk_) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
    if (batchDepth_ > 0) inBatchChange_ = true;
}

// The getters do not convert: a key that holds int 1 gives def here.
bool SettingsStore::getBool(std::string_view key, bool def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const bool* v = std::get_if<bool>(&it->second);
    return v ? *v : def;
}

int SettingsStore::getInt(std::string_view key, int def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float SettingsStore::getFloat(std::string_view key, float def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

// Returns a copy, not a view, because another thread may replace or erase the string once the lock
// is released.
std::string SettingsStore::getString(std::string_view key, std::string_view def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

void SettingsStore::setBool(std::string_view key, bool value) {
    set(key, Value(value));
}
void SettingsStore::setInt(std::string_view key, int value) {
    set(key, Value(value));
}
void SettingsStore::setFloat(std::string_view key, float value) {
    set(key, Value(value));
}
void SettingsStore::setString(std::string_view key, std::string_view value) {
    set(key, Value(std::string(value)));
}

void SettingsStore::remove(std::string_view key) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    // Removing an absent key leaves dirty_ alone, so it causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
    if (batchDepth_ > 0) inBatchChange_ = true;
}

// True whatever the kind, so a getter for another kind may still return its default.
bool SettingsStore::contains(std::string_view key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.find(key) != values_.end();
}

bool SettingsStore::lastSaveOk() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastSaveOk_;
}

bool SettingsStore::inMemoryOnly() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return memoryOnly_;
}

namespace {
std::mutex& instanceMutex() {
    static std::mutex m;
    return m;
}
std::unique_ptr<SettingsStore>& instance() {
    static std::unique_ptr<SettingsStore> s;
    return s;
}
}  // namespace

SettingsStore& settings() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    auto& s = instance();
    // Loading happens under the instance lock, so two threads arriving together cannot create two
    // stores on the same file.
    if (!s) s = std::make_unique<SettingsStore>(fileUtils().writablePath() + "settings.json");
    return *s;
}

// The destructor flushes and joins the writer, so this blocks until the last write has ended.
// References obtained from settings() earlier dangle afterwards.
void resetSettings() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    instance().reset();
}

namespace {
// The store is used outside the instance lock: a save observer may call settings() again.
SettingsStore* existingSettings() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    return instance().get();
}
}  // namespace

void settingsFrameEnd(float dt) {
    if (SettingsStore* s = existingSettings()) s->frameEnd(dt);
}

void flushSettings() {
    if (SettingsStore* s = existingSettings()) s->flush();
}

}  // namespace eng
