/*
 * Reads line-based sound lists into a SoundList and stops at the first error. Each file is read
 * whole and split into lines, then words; a "sound" line opens a new sound and any other non-empty
 * line becomes a voice of the latest one. Errors found in a line go through Line, which puts the
 * file and line number in front of the message. All files add to the same list, so sound names
 * must be unique across them.
 */
#include "tools/soundgen/lib/sound_list.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace soundgen {

namespace {

// Keeps a reference, so the position string must outlive it; parseList declares that string just
// before the Line. Because fail never returns, the parsers can carry on after a check without an
// else.
struct Line {
    const std::string& where;
    [[noreturn]] void fail(const std::string& message) const { throw ListError(where + ": " + message); }
};

// Accepts the text only if strtod consumes all of it, so "12x" is refused. The finite test stops
// "inf", "nan" and overflow such as "1e999"; a NaN would otherwise pass the range test, since both
// its comparisons are false. Both bounds are inclusive.
double number(const Line& l, const std::string& key, const std::string& text, double lo, double hi) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v))
        l.fail(key + ": \"" + text + "\" is not a number");
    if (v < lo || v > hi) {
        std::ostringstream s;
        s << key << ": " << text << " is outside " << lo << ".." << hi;
        l.fail(s.str());
    }
    return v;
}

// "F" or "F1..F2".
Glide glide(const Line& l, const std::string& key, const std::string& text, double lo, double hi) {
    // "400..800" glides from 400 to 800, while "440" becomes a glide with equal ends. An open end
    // as in "400.." leaves an empty part, which number refuses.
    const std::size_t dots = text.find("..");
    if (dots == std::string::npos) {
        const double v = number(l, key, text, lo, hi);
        return {v, v};
    }
    return {number(l, key, text.substr(0, dots), lo, hi), number(l, key, text.substr(dots + 2), lo, hi)};
}

bool validName(const std::string& name) {
    if (name.empty()) return false;
    // The cast is needed because isalnum is undefined for negative values, which bytes above 127
    // can be where char is signed.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// Builds a voice from the words of one line; w must hold at least one word. Keys that are not
// given keep the defaults of Voice.
Voice parseVoice(const Line& l, const std::vector<std::string>& w) {
    static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                          {"triangle", Wave::Triangle},
                                                          {"square", Wave::Square},
                                                          {"saw", Wave::Saw},
                                                          {"noise", Wave::Noise}};
    Voice v;
    v.where = l.where;
    bool known = false;
    for (const auto& [name, wave] : kWaves)
        if (w[0] == name) {
            v.wave = wave;
            known = true;
        }
    if (!known) l.fail("unknown line \"" + w[0] + "\" (sound, sine, triangle, square, saw or noise)");
    std::size_t i = 1;
    if (v.wave != Wave::Noise) {
        // A second word with '=' is already an option, so "sine len=0.2" is reported as a missing
        // pitch and not as a bad number.
        if (w.size() < 2 || w[1].find('=') != std::string::npos)
            l.fail(w[0] + " needs a pitch: " + w[0] + " HZ[..HZ]");
        // The lower bound keeps both ends above zero, which the exponential glide needs because it
        // divides by the start value.
        v.freq = glide(l, "pitch", w[1], 20, 16000);
        i = 2;
    }
    std::set<std::string> seen;
    for (; i < w.size(); ++i) {
        const std::size_t eq = w[i].find('=');
        if (eq == std::string::npos) l.fail("expected key=value, got \"" + w[i] + "\"");
        const std::string key = w[i].substr(0, eq), value = w[i].substr(eq + 1);
        if (!seen.insert(key).second) l.fail(key + " given twice");
        // The lower bounds of len and q matter to the synthesis, which divides by both.
        if (key == "at")
            v.at = number(l, key, value, 0, kMaxSeconds);
        else if (key == "len")
            v.len = number(l, key, value, 0.001, kMaxSeconds);
        else if (key == "gain")
            v.gain = number(l, key, value, 0, 1);
        else if (key == "attack")
            v.attack = number(l, key, value, 0, kMaxSeconds);
        else if (key == "release")
            v.release = number(l, key, value, 0, kMaxSeconds);
        else if (key == "q")
            v.q = number(l, key, value, 0.3, 20);
        else if (key == "tremolo")
            v.tremolo = number(l, key, value, 0, 100);
        else if (key == "env") {
            if (value == "exp")
                v.env = Envelope::Exp;
            else if (value == "flat")
                v.env = Envelope::Flat;
            else if (value == "swell")
                v.env = Envelope::Swell;
            else
                l.fail("env: \"" + value + "\" is not exp, flat or swell");
        } else if (key == "lowpass" || key == "highpass" || key == "bandpass") {
            // A repeated key is caught by `seen`; this catches two different ones, such as lowpass
            // with highpass.
            if (v.filter != Filter::None) l.fail("one filter a voice");
            v.filter = key == "lowpass"    ? Filter::Lowpass
                       : key == "highpass" ? Filter::Highpass
                                           : Filter::Bandpass;
            v.cutoff = glide(l, key, value, 20, 20000);
        } else {
            l.fail("unknown key \"" + key + "\"");
        }
    }
    // Each value can be in range while the sum is not: at=5 len=4 would end at 9 s.
    if (v.at + v.len > kMaxSeconds) l.fail("the voice ends after " + std::to_string(int(kMaxSeconds)) + " s");
    // The default attack counts too, so a voice with len=0.003 must set an attack of its own.
    if (v.attack > v.len) l.fail("attack is longer than the voice");
    return v;
}

}  // namespace

void parseList(std::string_view text, const std::string& file, SoundList& list) {
    std::set<std::string> names;
    // Starts from the sounds already in the list, so a name used in an earlier file counts as a
    // duplicate.
    for (const Sound& s : list.sounds) names.insert(s.name);
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Without a '#', find gives npos and substr keeps the whole line. The word split below
        // also drops the carriage return of a CRLF line.
        const std::string hash = raw.substr(0, raw.find('#'));
        std::istringstream words(hash);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        const std::string where = file + ":" + std::to_string(lineNo);
        const Line l{where};
        if (w[0] == "sound") {
            Sound s;
            s.where = where;
            if (w.size() < 2 || !validName(w[1]))
                l.fail("expected sound NAME [level=PEAK] (letters, digits, '_', '-')");
            s.name = w[1];
            if (!names.insert(s.name).second) l.fail("sound \"" + s.name + "\" is declared twice");
            for (std::size_t i = 2; i < w.size(); ++i) {
                // rfind from position 0 can match only at the start of the word, which makes it a
                // prefix test.
                if (w[i].rfind("level=", 0) != 0) l.fail("expected level=PEAK, got \"" + w[i] + "\"");
                s.level = number(l, "level", w[i].substr(6), 0.05, kMaxLevel);
            }
            list.sounds.push_back(std::move(s));
            continue;
        }
        if (list.sounds.empty()) l.fail("a voice before the first sound line");
        list.sounds.back().voices.push_back(parseVoice(l, w));
    }
    // Can run only after the last line, as voices follow their sound line. The error points to the
    // line where the sound was declared.
    for (const Sound& s : list.sounds)
        if (s.voices.empty()) throw ListError(s.where + ": sound \"" + s.name + "\" has no voice");
}

SoundList loadLists(const std::vector<std::string>& files) {
    SoundList list;
    for (const std::string& f : files) {
        std::ifstream in(f, std::ios::binary);
        if (!in) throw ListError(f + ": cannot open");
        std::ostringstream text;
        text << in.rdbuf();
        parseList(text.str(), f, list);
    }
    return list;
}

}  // namespace soundgen
