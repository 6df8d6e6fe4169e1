// The editor-file (.csb) reader.
#include "engine/editor/editor_document.h"
#include "fuzz/fuzz_input.h"

// The target checks nothing itself: a run fails only when the parser crashes or hangs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    int ignored = 0;
    (void)eng::parseEditorDocument(fuzz::text(data, size), &error, &ignored);
    return 0;
}
