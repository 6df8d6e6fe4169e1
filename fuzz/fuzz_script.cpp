// The play-through script parser over any text.
#include "app/runner/script.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ParsedScript parsed = parseScript(fuzz::text(data, size));
    if (const auto* commands = std::get_if<std::vector<ScriptCommand>>(&parsed)) {
        // The range test is negated so that it also traps on NaN: both comparisons are false for
        // it, and a plain test for numbers outside the range would miss it.
        for (const ScriptCommand& c : *commands)
            for (float n : c.numbers)
                if (!(n >= -kMaxScriptNumber && n <= kMaxScriptNumber)) __builtin_trap();
    }
    return 0;
}
