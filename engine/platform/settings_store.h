// The engine's settings store: bool, int, float and string values by key, kept in one file of the
// writable directory. Thread-safe. Changes stay in memory until a commit (the director's frame end,
// going to the background, quit) hands a snapshot to the store's writer thread, which replaces the
// file atomically; a batch of changes is never split across two snapshots.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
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
    // Writes what is not saved yet and ends the writer.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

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
    // False when the last write failed (the values stay in memory and the next commit writes
    // them again).
    bool lastSaveOk() const;
    // True when the file could neither be read nor moved aside: nothing is saved.
    bool inMemoryOnly() const;

    // Changes between begin and end are one batch: a snapshot holds all of them or none, so a
    // crash leaves all of them or none. Changes from other threads meanwhile join that batch.
    void beginBatch();
    void endBatch();

    // When something changed and no batch is open: takes a snapshot of the whole store and hands
    // it to the writer thread; returns at once. With a batch open the commit happens at its end.
    void commit();
    // The end of a frame that took `dt` seconds: commits when a batch changed something (a grant
    // and its mark are on their way to the disk in the frame they were made), and changes outside
    // a batch once they have waited kLooseDelay, so that those of a few seconds share one write.
    void frameEnd(float dt);
    static constexpr double kLooseDelay = 2.0;
    // Commits and waits until the writer has replaced the file with everything committed (going
    // to the background, quit, tests). Called inside an open batch of this thread, the batch's
    // end commits and nothing is waited for.
    void flush();
    // Snapshots taken so far (each one write of the file, unless a newer one replaced it before
    // the writer came to it).
    std::uint64_t commitCount() const;

    // Called with the text of every snapshot when it is taken, before the writer replaces the file
    // with it (tests keep each state a crash could leave behind).
    using SaveObserver = std::function<void(const std::string& text)>;
    void setSaveObserver(SaveObserver observer);

  private:
    using Value = std::variant<bool, int, float, std::string>;
    void load();
    void set(std::string_view key, Value value);
    void commitLocked(std::unique_lock<std::mutex>& lock);
    std::string snapshotLocked() const;
    void writerLoop();

    const std::string path_;
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
    bool lastSaveOk_ = true;
    bool memoryOnly_ = false;
    bool dirty_ = false;
    int batchDepth_ = 0;
    // The thread that opened the outermost batch, and whether a commit waits for its end.
    std::thread::id batchOwner_;
    bool commitAtBatchEnd_ = false;
    // A batch changed something since the last commit; the open batch did.
    bool batchChanged_ = false;
    bool inBatchChange_ = false;
    // Seconds of frames so far, and when the frames first found a change not committed.
    double frameTime_ = 0;
    std::optional<double> dirtySince_;
    SaveObserver saveObserver_;
    std::uint64_t commits_ = 0;

    // The writer: the newest snapshot not yet written, and how far it has come.
    std::thread writer_;
    std::condition_variable writerWake_;
    std::condition_variable writerDone_;
    std::condition_variable batchEnded_;
    std::optional<std::string> pending_;
    std::uint64_t handed_ = 0;
    std::uint64_t written_ = 0;
    bool stopWriter_ = false;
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
// Drops the process's store (after writing what it holds); the next settings() loads it again
// from the current writable directory. For tests, between cases, while no other thread uses it.
void resetSettings();
// frameEnd() / flush() of the process's store when it exists (the director's frame end, the app's
// background and quit); nothing when no store was used yet.
void settingsFrameEnd(float dt);
void flushSettings();

}  // namespace eng
