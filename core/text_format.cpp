/*
 * Copies the format to the output in one pass, replacing each placeholder that fits the next
 * unused value. The position in the values advances only on a replacement, so text that is not
 * understood uses up no value.
 */
#include "core/text_format.h"

#include <vector>

std::string formatText(std::string_view format, std::initializer_list<TextArg> args) {
    const std::vector<TextArg> values(args);
    std::size_t next = 0;
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c != '%') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out.push_back('%');
            i += 2;
            continue;
        }
        // "%" [0] [width] [l|ll] (d|i|s)
        std::size_t j = i + 1;
        const bool zero = j < format.size() && format[j] == '0';
        if (zero) ++j;
        std::size_t width = 0;
        // The bound ends the width after at most four significant digits; a further digit is then
        // taken as the conversion letter, fits nothing, and the placeholder stays as text.
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && width < 1000)
            width = width * 10 + static_cast<std::size_t>(format[j++] - '0');
        std::size_t longs = 0;
        while (j < format.size() && format[j] == 'l' && longs < 2) ++longs, ++j;
        const char conv = j < format.size() ? format[j] : '\0';
        const bool wantsNumber = conv == 'd' || conv == 'i';
        const bool wantsString = conv == 's' && longs == 0;
        const bool fits =
            next < values.size() && ((wantsNumber && std::holds_alternative<long long>(values[next])) ||
                                     (wantsString && std::holds_alternative<std::string>(values[next])));
        // Only the percent sign is copied here; the following characters pass through as plain
        // text. With the single value 5, "%s %d" becomes "%s 5".
        if (!fits) {
            out.push_back('%');
            ++i;
            continue;
        }
        std::string text;
        if (wantsNumber) {
            const long long v = std::get<long long>(values[next]);
            // Adding 1 before negating avoids overflow for the smallest long long: -5 becomes 4,
            // then 5.
            std::string digits = std::to_string(v < 0 ? -(v + 1) + 1ULL : static_cast<unsigned long long>(v));
            const std::string sign = v < 0 ? "-" : "";
            const std::size_t len = sign.size() + digits.size();
            // The width includes the sign. Zeros go between sign and digits, spaces before the
            // sign: -5 gives "-05" for "%03d" and " -5" for "%3d".
            if (len < width) {
                if (zero)
                    digits.insert(0, width - len, '0');
                else
                    text.assign(width - len, ' ');
            }
            text += sign + digits;
        } else {
            const std::string& s = std::get<std::string>(values[next]);
            // The width counts bytes, not characters, and a longer string is not cut.
            if (s.size() < width) text.assign(width - s.size(), ' ');
            text += s;
        }
        out += text;
        ++next;
        i = j + 1;
    }
    return out;
}
