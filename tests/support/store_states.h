// The kill tests' view of the settings file (header only): every state the store saves while an
// action runs, each a state that a kill at that moment leaves for the next start.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/platform/settings_store.h"

namespace testsupport {

// Records the text of every save of the process's store from its construction on. Make it right
// after the start the test begins from, before the setup changes anything; it must not outlive
// that store (a restart makes a new one).
class StoreStates {
  public:
    StoreStates() {
        eng::settings().setSaveObserver([this](const std::string& text) { saved_.push_back(text); });
    }
    ~StoreStates() { eng::settings().setSaveObserver({}); }
    StoreStates(const StoreStates&) = delete;
    StoreStates& operator=(const StoreStates&) = delete;

    // The states a kill during `act` can leave: the last one saved before it ("" when none was:
    // no file), then every one saved while it runs. Make the setup's changes in a batch and let a
    // frame pass, so that they are saved before `act` starts.
    std::vector<std::string> during(const std::function<void()>& act) {
        std::vector<std::string> out = {saved_.empty() ? std::string() : saved_.back()};
        const std::size_t from = saved_.size();
        act();
        out.insert(out.end(), saved_.begin() + static_cast<std::ptrdiff_t>(from), saved_.end());
        return out;
    }

  private:
    std::vector<std::string> saved_;
};

// Puts a state in place of the settings file, as a kill left it ("": no file). Call it while no
// store is loaded (between the two halves of a restart).
inline void putStoreState(const std::string& file, const std::string& text) {
    std::filesystem::remove(file);
    if (!text.empty()) eng::fileUtils().writeFileAtomic(file, text);
}

}  // namespace testsupport
