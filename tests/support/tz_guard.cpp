/*
 * Swaps the TZ variable for a scope, running tzset after each change so libc rereads it.
 */
#include "tests/support/tz_guard.h"

#include <cstdlib>
#include <ctime>

TzGuard::TzGuard(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
}

TzGuard::~TzGuard() {
    if (old_)
        setenv("TZ", old_->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
