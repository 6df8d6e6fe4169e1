// The engine's settings store: bool, int, float and string values by key, kept in one file of the
// writable directory. Thread-safe; every change is saved at once through an atomic file replace.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class SettingsStore {
  public:
    // Loads the store from the file (absent: empty). A file that cannot be parsed is moved aside
    // to "<path>.bad" (or .bad1, .bad2, ...) and the store starts empty.
    explicit SettingsStore(std::string path);

    // The caller's default when the key is absent or holds another kind of value.
    bool getBool(std::string_view key, bool def) const;
    int getInt(std::string_view key, int def) const;
    float getFloat(std::string_view key, float def) const;
    std::string getString(std::string_view key, std::string_view def) const;

    // A key holds one value; setting it with another kind replaces the old value.
    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void remove(std::string_view key);
    bool contains(std::string_view key) const;

    const std::string& path() const { return path_; }
    // False when the last save failed (the values stay in memory).
    bool lastSaveOk() const;

  private:
    using Value = std::variant<bool, int, float, std::string>;
    void load();
    void set(std::string_view key, Value value);
    bool saveLocked();

    const std::string path_;
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
    bool lastSaveOk_ = true;
};

// The process's store, file "settings.json" in fileUtils().writablePath(), created on first use.
SettingsStore& settings();
// Drops the process's store; the next settings() loads it again from the current writable
// directory. For tests, between cases, while no other thread uses the store.
void resetSettings();

}  // namespace eng
