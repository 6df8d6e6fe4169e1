/*
 * Encodes one block of mono float samples to a complete MP3 in memory. The encoder is configured,
 * its settings are fixed by lame_init_params, the samples go through in a single call and the rest
 * is flushed out. Only then is the info frame fetched and laid over the start of the stream,
 * because its contents depend on everything encoded before it. Every failure leaves by exception.
 */
#include "tools/soundgen/lib/mp3.h"

#include <lame/lame.h>

#include <memory>
#include <stdexcept>

#include "tools/soundgen/lib/synth.h"

namespace soundgen {

namespace {

// Lets the unique_ptr close the encoder on each way out, including the throws below.
struct LameCloser {
    void operator()(lame_global_flags* f) const { lame_close(f); }
};

constexpr int kKbps = 64;
// LAME's own quality scale: 0 best and slowest, 9 worst; 2 is its recommended high setting.
constexpr int kQuality = 2;

}  // namespace

std::vector<std::uint8_t> encodeMp3(const std::vector<float>& samples) {
    std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame) throw std::runtime_error("the MP3 encoder did not start");
    lame_global_flags* gf = lame.get();
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_in_samplerate(gf, kSampleRate);
    // Set explicitly because LAME may otherwise choose a lower output rate for a low bitrate and
    // resample.
    lame_set_out_samplerate(gf, kSampleRate);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, kKbps);
    lame_set_quality(gf, kQuality);
    // Makes LAME put a placeholder frame at the start, which the tag copy at the end relies on.
    lame_set_bWriteVbrTag(gf, 1);
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) throw std::runtime_error("the MP3 encoder refused its settings");

    // LAME's bound for the worst case: 1.25 x samples + 7200 bytes.
    std::vector<std::uint8_t> out(samples.size() * 5 / 4 + 7200);
    const int n = static_cast<int>(samples.size());
    const int written = lame_encode_buffer_ieee_float(gf, samples.data(), samples.data(), n, out.data(),
                                                      static_cast<int>(out.size()));
    if (written < 0) throw std::runtime_error("the MP3 encoder failed (" + std::to_string(written) + ")");
    std::vector<std::uint8_t> tail(7200);
    const int flushed = lame_encode_flush(gf, tail.data(), static_cast<int>(tail.size()));
    if (flushed < 0)
        throw std::runtime_error("the MP3 encoder failed to flush (" + std::to_string(flushed) + ")");
    // Drops the unused worst-case space so that the flushed bytes follow the encoded ones
    // directly.
    out.resize(static_cast<std::size_t>(written));
    out.insert(out.end(), tail.begin(), tail.begin() + flushed);
    // The info frame is written last but belongs in place of the first frame's placeholder.
    std::vector<std::uint8_t> tag(2880);
    const std::size_t tagSize = lame_get_lametag_frame(gf, tag.data(), tag.size());
    // A size of 0 means there is no info frame, and the stream stays as encoded. The copy
    // overwrites bytes and never changes the length.
    if (tagSize > 0 && tagSize <= out.size())
        std::copy(tag.begin(), tag.begin() + static_cast<long>(tagSize), out.begin());
    return out;
}

}  // namespace soundgen
