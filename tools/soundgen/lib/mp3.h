// MP3 encoding of mono samples through LAME.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

// MPEG-1 layer III, mono, at the synthesiser's rate and a constant 64 kbit/s, with the encoder's
// info frame first (decoders that read it trim the encoder's delay and padding). The same samples
// give the same bytes. Throws std::runtime_error when the encoder fails.
std::vector<std::uint8_t> encodeMp3(const std::vector<float>& samples);

}  // namespace soundgen
