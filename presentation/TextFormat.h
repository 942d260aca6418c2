#pragma once
// FormatText: fills the numbered fields "{0}", "{1}", … of a localised text. A field with
// no argument is left as it stands, so a translation with a stray field still reads.
#include <initializer_list>
#include <string>

namespace scopa {

std::string FormatText(const std::string& format, std::initializer_list<std::string> args);

}  // namespace scopa
