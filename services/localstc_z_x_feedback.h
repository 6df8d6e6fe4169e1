// One support message of the feedback thread, as the server lists it.
#pragma once

#include <string>

struct localstc_z_x_feedback {
    std::string text;
    int time = 0;
    int type = 0;

    bool operator==(const localstc_z_x_feedback&) const = default;
};
