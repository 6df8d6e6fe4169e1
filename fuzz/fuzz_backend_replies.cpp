// Replies of the backend server as anyone in the path of plain HTTP could send them, and the
// event-queue file they are merged with.
#include "fuzz/fuzz_env.h"
#include "fuzz/fuzz_input.h"
#include "services/z_x_analytics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writableFolder();
    static xjqz_z_x_analytics* client = [] {
        auto* c = new xjqz_z_x_analytics();
        c->initValues("fuzz-device", "QuibbleTrove2", 1, "android4.1.1", 5);
        return c;
    }();
    const std::string reply(fuzz::text(data, size));
    (void)xjqz_z_x_analytics::localfunc_isSuccess(reply);
    bool hasList = false;
    (void)xjqz_z_x_analytics::localfunc_readFeedbacks(reply, hasList);
    const xjqz_z_x_analytics::EventMap batch = {{"taps", {"taps", 3, 0, 1}}, {"best", {"best", 9, 1, 1}}};
    const std::string merged = client->localfunc_mergeEvent(reply, batch);
    // Whatever the file held, the merged batch is a JSON object the server can read.
    if (!merged.empty() &&
        !xjqz_z_x_analytics::localfunc_isSuccess("{\"success\":true,\"batch\":" + merged + "}"))
        __builtin_trap();
    return 0;
}
