/*
 * Scans the format once, swapping each field that has a matching argument for its text and copying
 * everything else. Inserted text is not scanned again, so braces inside an argument stay.
 */
#include "presentation/TextFormat.h"

#include <vector>

namespace scopa {

std::string FormatText(const std::string& format, std::initializer_list<std::string> args) {
    std::vector<std::string> values(args);
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            size_t close = format.find('}', i + 1);
            // Allows one or two digits, so std::stoul never sees an empty or overflowing number.
            if (close != std::string::npos && close > i + 1 && close - i <= 3) {
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) digits = digits && format[k] >= '0' && format[k] <= '9';
                // A field with non-digits gets values.size(), which fails the range test below.
                size_t n = digits ? std::stoul(format.substr(i + 1, close - i - 1)) : values.size();
                if (n < values.size()) {
                    out += values[n];
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace scopa
