// Mixes a sound's voices into mono samples: oscillators or noise, a swept filter, an envelope.
#pragma once

#include <vector>

#include "tools/soundgen/lib/sound_list.h"

namespace soundgen {

inline constexpr int kSampleRate = 44100;

// Samples in -1..1 at kSampleRate, scaled so the peak is the sound's level, with short fades at
// both ends so nothing clicks. Noise comes from a generator seeded by the sound's name: the same
// list gives the same samples.
std::vector<float> render(const Sound& sound);

}  // namespace soundgen
