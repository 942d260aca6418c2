#pragma once
// Upper-casing of UTF-8 labels: ASCII letters and the accented Latin-1 letters Italian uses.
#include <string>

namespace scopa {

std::string ToUpperUtf8(const std::string& s);

}  // namespace scopa
