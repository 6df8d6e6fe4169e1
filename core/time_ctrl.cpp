/*
 * Reads the engine clock anew on each call and returns one field of the local time or a combined
 * count of seconds. The singleton stores no time, so separate calls can fall on either side of a
 * change of minute or day.
 */
#include "core/time_ctrl.h"

#include "engine/platform/log.h"

xjqz_time_ctrl* xjqz_time_ctrl::getInstance() {
    static xjqz_time_ctrl instance;
    return &instance;
}

xjqz_time_ctrl::xjqz_time_ctrl() {
    localfunc_tmcGetYear();
    localfunc_tmcGetMonth();
}

int xjqz_time_ctrl::localfunc_tmcGetYear() {
    int year = eng::clock().localNow().year;
    eng::logDebug("year ", year);
    return year;
}

int xjqz_time_ctrl::localfunc_tmcGetMonth() {
    int month = eng::clock().localNow().month;
    eng::logDebug("month ", month);
    return month;
}

int xjqz_time_ctrl::localfunc_tmcGetDay() {
    int day = eng::clock().localNow().day;
    eng::logDebug("day ", day);
    return day;
}

int xjqz_time_ctrl::localfunc_tmcGetHour() {
    int hour = eng::clock().localNow().hour;
    eng::logDebug("hour ", hour);
    return hour;
}

int xjqz_time_ctrl::localfunc_tmcGetMin() {
    int minute = eng::clock().localNow().minute;
    eng::logDebug("minute ", minute);
    return minute;
}

int xjqz_time_ctrl::localfunc_tmcGetTotolSec() {
    return pseudoSeconds(eng::clock().localNow());
}

int xjqz_time_ctrl::pseudoSeconds(const eng::LocalTime& local) {
    // From 28 February to 1 March this counts three days (7603200 to 7862400), and at New Year the
    // value drops, so a difference can be negative.
    return local.second + 60 * local.minute + 3600 * local.hour + 86400 * local.day + 2592000 * local.month;
}
