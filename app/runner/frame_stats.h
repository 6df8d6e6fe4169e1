// Frame durations of a run and the start-up time, for the --stats line.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

class FrameStats {
  public:
    void add(double milliseconds) { frames_.push_back(milliseconds); }
    std::size_t count() const { return frames_.size(); }
    // 0 without frames.
    double median() const {
        if (frames_.empty()) return 0;
        std::vector<double> sorted = frames_;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }

  private:
    std::vector<double> frames_;
};
