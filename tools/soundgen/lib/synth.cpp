/*
 * Renders one Sound to float samples. A double buffer is sized for the latest voice end plus a
 * short tail, and each voice is added to it sample by sample: oscillator or noise, then filter,
 * envelope and tremolo. The edges are faded next, and the whole mix is scaled to the sound's level
 * at the end. Voice gains therefore set only the balance between the voices of a sound, not its
 * loudness.
 */
#include "tools/soundgen/lib/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace soundgen {

namespace {

constexpr double kTail = 0.01;  // silence after the last voice, seconds
constexpr double kEdgeFade = 0.002;

// Exponential glide: pitches and cutoffs move by equal ratios in equal times.
double at(const Glide& g, double f) {
    // Equal ends skip the power and the division. Otherwise f runs from 0 to 1 over the voice: a
    // glide from 400 to 1600 passes 800 at f = 0.5.
    if (g.from == g.to) return g.from;
    return g.from * std::pow(g.to / g.from, f);
}

// The band-limiting correction at a waveform's jump (polyBLEP), t the phase in cycles.
double blep(double t, double dt) {
    // dt is the phase step of one sample, so only the samples next to the jump are changed. Just
    // after it the correction rises from -1 to 0, just before it from 0 to 1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

class Noise {
  public:
    // An xorshift generator with state 0 would stay at 0 for good; setting the low bit rules that
    // out.
    explicit Noise(std::uint64_t seed) : state_(seed | 1) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        // The top 53 bits divided by 2^52 lie from 0 to just under 2, so the result lies from -1
        // to just under 1.
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 52) - 1;
    }

  private:
    std::uint64_t state_;
};

// The voice index is mixed in so that two noise voices of one sound differ. Renaming a sound or
// reordering its voices therefore changes its noise.
std::uint64_t seedOf(const std::string& name, std::size_t voice) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h ^ (voice * 0x9E3779B97F4A7C15ull);
}

// A state-variable filter (trapezoidal form), stable under a cutoff that changes every sample.
class Svf {
  public:
    // ic1_ and ic2_ carry the filter's state from one sample to the next, so each voice needs its
    // own Svf, stepped once per sample in order.
    double step(double x, Filter kind, double cutoff, double q) {
        // The tangent grows without bound towards half the sample rate, so the cutoff is held at
        // 19845 Hz, a little under the 20000 a list may ask for.
        const double g = std::tan(std::numbers::pi * std::min(cutoff, 0.45 * kSampleRate) / kSampleRate);
        const double k = 1 / q;
        const double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (kind) {
            case Filter::Lowpass:
                return v2;
            case Filter::Highpass:
                return x - k * v1 - v2;
            case Filter::Bandpass:
                return v1 * k;  // unity gain at the centre
            case Filter::None:
                break;
        }
        return x;
    }

  private:
    double ic1_ = 0, ic2_ = 0;
};

// Gives the gain at t seconds into the voice. The attack ramp is multiplied into Exp and Flat;
// Swell replaces it, so attack has no effect there.
double envelope(const Voice& v, double t) {
    double a = v.attack > 0 && t < v.attack ? t / v.attack : 1;
    switch (v.env) {
        case Envelope::Exp:
            // Down 60 dB at the end of the voice.
            a *= std::exp(-6.9 * std::max(0.0, t - v.attack) / std::max(1e-6, v.len - v.attack));
            break;
        case Envelope::Flat:
            // With len 0.1 and release 0.02 the fade starts at 0.08 s and is at one half at 0.09
            // s. A release longer than the voice starts it below full gain.
            if (v.release > 0 && t > v.len - v.release) a *= std::max(0.0, (v.len - t) / v.release);
            break;
        case Envelope::Swell:
            // The squared half sine is 0 at both ends, 1 in the middle, and starts and stops
            // without a corner.
            a = std::sin(std::numbers::pi * std::clamp(t / v.len, 0.0, 1.0));
            a *= a;
            break;
    }
    return a;
}

void addVoice(const Voice& v, std::uint64_t seed, std::vector<double>& mix) {
    const std::size_t first = static_cast<std::size_t>(std::lround(v.at * kSampleRate));
    const std::size_t count = static_cast<std::size_t>(std::lround(v.len * kSampleRate));
    Noise noise(seed);
    Svf filter;
    double phase = 0;
    // Start and length are rounded separately, so the buffer's end is checked as well.
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = t / v.len;
        double x = 0;
        if (v.wave == Wave::Noise) {
            x = noise.next();
        } else {
            const double dt = at(v.freq, f) / kSampleRate;
            switch (v.wave) {
                case Wave::Sine:
                    x = std::sin(2 * std::numbers::pi * phase);
                    break;
                case Wave::Triangle:
                    x = 1 - 4 * std::fabs(phase - 0.5);
                    break;
                case Wave::Square:
                    // A square jumps twice a cycle: up at phase 0 and down at 0.5. The second
                    // correction is thus shifted by half a cycle and subtracted.
                    x = (phase < 0.5 ? 1 : -1) + blep(phase, dt) - blep(std::fmod(phase + 0.5, 1.0), dt);
                    break;
                case Wave::Saw:
                    // The saw drops from 1 to -1 where the phase wraps, hence the minus.
                    x = 2 * phase - 1 - blep(phase, dt);
                    break;
                case Wave::Noise:
                    break;
            }
            // Adding up steps keeps the waveform continuous while the pitch glides. The wrap keeps
            // the phase in 0..1, as the shapes above expect.
            phase += dt;
            phase -= std::floor(phase);
        }
        if (v.filter != Filter::None) x = filter.step(x, v.filter, at(v.cutoff, f), v.q);
        double a = envelope(v, t) * v.gain;
        if (v.tremolo > 0) a *= 0.5 + 0.5 * std::cos(2 * std::numbers::pi * v.tremolo * t);
        mix[first + i] += x * a;
    }
}

}  // namespace

std::vector<float> render(const Sound& sound) {
    double end = 0;
    for (const Voice& v : sound.voices) end = std::max(end, v.at + v.len);
    std::vector<double> mix(static_cast<std::size_t>(std::lround((end + kTail) * kSampleRate)), 0.0);
    for (std::size_t i = 0; i < sound.voices.size(); ++i)
        addVoice(sound.voices[i], seedOf(sound.name, i), mix);

    // 0.002 s at 44100 Hz gives 88 samples. The first and last samples of the mix become exactly
    // 0.
    const std::size_t fade = static_cast<std::size_t>(kEdgeFade * kSampleRate);
    for (std::size_t i = 0; i < fade && i < mix.size(); ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(fade);
        mix[i] *= g;
        mix[mix.size() - 1 - i] *= g;
    }
    double peak = 0;
    for (double x : mix) peak = std::max(peak, std::fabs(x));
    // The peak is taken after the fades, so the level holds for what is really output. A silent
    // mix gets scale 0 instead of a division by zero.
    const double scale = peak > 0 ? sound.level / peak : 0;
    std::vector<float> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<float>(mix[i] * scale);
    return out;
}

}  // namespace soundgen
