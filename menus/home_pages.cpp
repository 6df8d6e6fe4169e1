/*
 * Keeps one shared set of page builders, created on first use.
 */
#include "menus/home_pages.h"

HomePages& HomePages::current() {
    static HomePages pages;
    return pages;
}
