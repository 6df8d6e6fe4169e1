// One text of any streamable values, as the log lines of the engine and of the models build them.
#pragma once

#include <sstream>
#include <string>

namespace text_util {

template <typename... Args>
std::string concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

}  // namespace text_util
