// The cloud-backup reader over any text, on the sample pack's tables; the text written afterwards
// must read back to itself.
#include "core/game_data_ctrl.h"
#include "fuzz/fuzz_env.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writableFolder();
    xjqz_game_data_ctrl* gdc = xjqz_game_data_ctrl::getInstance();
    gdc->localfunc_gdcParseGameData(std::string(fuzz::text(data, size)));
    const std::string written = gdc->localfunc_gdcGetGameData();
    gdc->localfunc_gdcParseGameData(written);
    if (gdc->localfunc_gdcGetGameData() != written) __builtin_trap();
    return 0;
}
