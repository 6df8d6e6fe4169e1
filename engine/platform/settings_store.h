// The engine's settings store: bool, int, float and string values by key, kept in one file of the
// writable directory. Thread-safe; every change is saved at once through an atomic file replace.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class SettingsStore {
  public:
    // Loads the store from the file (absent: empty). A file that is there but cannot be read or
    // parsed (not a regular file, too large, no permission, bad JSON, a value of the wrong kind) is
    // moved aside to "<path>.bad" (or .bad1, .bad2, ...) and the store starts empty. When it cannot
    // be moved it is left as it is and the store keeps its values in memory only: it never
    // replaces what it could not read.
    explicit SettingsStore(std::string path);

    // The caller's default when the key is absent or holds another kind of value.
    bool getBool(std::string_view key, bool def) const;
    int getInt(std::string_view key, int def) const;
    float getFloat(std::string_view key, float def) const;
    std::string getString(std::string_view key, std::string_view def) const;

    // A key holds one value; setting it with another kind replaces the old value. A float that is
    // not finite is refused (one log line): the file could not hold it.
    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void remove(std::string_view key);
    bool contains(std::string_view key) const;

    const std::string& path() const { return path_; }
    // False when the last save failed (the values stay in memory).
    bool lastSaveOk() const;
    // True when the file could neither be read nor moved aside: nothing is saved.
    bool inMemoryOnly() const;

    // Changes between begin and end reach the file in one save at the outermost end, so a crash
    // leaves all of them or none. Changes from other threads meanwhile join that save.
    void beginBatch();
    void endBatch();

    // Called with the text of every save, before the file is replaced (tests keep each state a
    // crash could leave behind).
    using SaveObserver = std::function<void(const std::string& text)>;
    void setSaveObserver(SaveObserver observer);

  private:
    using Value = std::variant<bool, int, float, std::string>;
    void load();
    void set(std::string_view key, Value value);
    // Saves at once, or at the batch's end when one is open.
    void changedLocked();
    bool saveLocked();

    const std::string path_;
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
    bool lastSaveOk_ = true;
    bool memoryOnly_ = false;
    int batchDepth_ = 0;
    bool batchDirty_ = false;
    SaveObserver saveObserver_;
};

// Holds a batch of the store open for its lifetime.
class SettingsBatch {
  public:
    explicit SettingsBatch(SettingsStore& store) : store_(store) { store_.beginBatch(); }
    ~SettingsBatch() { store_.endBatch(); }
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

  private:
    SettingsStore& store_;
};

// The process's store, file "settings.json" in fileUtils().writablePath(), created on first use.
SettingsStore& settings();
// Drops the process's store; the next settings() loads it again from the current writable
// directory. For tests, between cases, while no other thread uses the store.
void resetSettings();

}  // namespace eng
