// Work handed to the main thread from any thread; the director runs it at the start of each frame.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
  public:
    // Thread-safe.
    void post(std::function<void()> task);
    // Runs the tasks posted before the call, in order; tasks they post wait for the next drain.
    // Returns how many ran.
    std::size_t drain();
    std::size_t pendingCount() const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace eng
