// The property-list reader of sprite sheets and particle files, with the point and rectangle texts.
#include "engine/nodes/plist.h"
#include "fuzz/fuzz_input.h"

namespace {

void walk(const eng::PlistValue& v) {
    (void)v.asNumber();
    (void)v.asBool();
    if (const std::string* s = v.asString()) {
        (void)eng::parsePlistPoint(*s);
        (void)eng::parsePlistRect(*s);
    }
    for (const auto& e : v.array) walk(e);
    for (const auto& [key, e] : v.dict) walk(e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    if (auto root = eng::parsePlist(fuzz::text(data, size), &error)) walk(*root);
    return 0;
}
