// One queued analytics event of the backend client.
#pragma once

#include <string>

struct localstc_z_x_event {
    std::string actKey;
    int actValue = 0;
    int actType = 0;  // 1: the latest value replaces the earlier one; any other type adds up
    int evtType = 0;  // event category, passed to the server as is

    bool operator==(const localstc_z_x_event&) const = default;
};
