// The sound list: which effects the build synthesises and the voices each is mixed from.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class Filter { None, Lowpass, Highpass, Bandpass };
// Exp: dies away over the voice's length; Flat: holds, then fades over `release`; Swell: rises to
// the middle and falls again (a whoosh).
enum class Envelope { Exp, Flat, Swell };

// A value that glides from `from` to `to` over the voice (exponentially: pitches and cutoffs).
struct Glide {
    double from = 0, to = 0;
};

struct Voice {
    Wave wave = Wave::Sine;
    Glide freq;  // Hz; unused by noise
    double at = 0, len = 0.1;
    double gain = 1;
    double attack = 0.005;
    Envelope env = Envelope::Exp;
    double release = 0.02;  // Flat only
    Filter filter = Filter::None;
    Glide cutoff;        // Hz
    double q = 0.7;      // filter resonance
    double tremolo = 0;  // Hz of a full-depth amplitude wobble; 0 for none
    std::string where;   // "file:line"
};

struct Sound {
    std::string name;    // the effect name; the file is Game_Sound/mp3/NAME.mp3
    double level = 0.6;  // the peak the mix is scaled to, as a fraction of full scale
    std::vector<Voice> voices;
    std::string where;
};

struct SoundList {
    std::vector<Sound> sounds;
};

// A list that cannot be read; what() starts with "file:line: " (just "file: " when it cannot be opened).
class ListError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The highest peak a sound may ask for: leaves headroom for the encoder's overshoot.
inline constexpr double kMaxLevel = 0.8;
// The longest voice end, in seconds.
inline constexpr double kMaxSeconds = 8;

// Adds the sounds of one list file's text to `list`. Throws ListError at the faulty line.
void parseList(std::string_view text, const std::string& file, SoundList& list);
// Reads the files in order into one list.
SoundList loadLists(const std::vector<std::string>& files);

}  // namespace soundgen
