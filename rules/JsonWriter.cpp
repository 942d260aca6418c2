/*
 * Appends JSON text to one string, with counts_ holding an entry for each open object or array.
 * Keys and values first pass through BeforeValue, which settles the comma and the line break; a
 * key sets afterKey_ so that its value stays on the same line. Callers must pair each Begin with
 * its End and, inside an object, write a key before each value.
 */
#include "rules/JsonWriter.h"

#include <charconv>
#include <cmath>

#if !defined(__cpp_lib_to_chars)
#include <nlohmann/json.hpp>
#endif

namespace scopa {

namespace {
constexpr int kIndent = 4;
}

void JsonWriter::Newline() {
    out_ += '\n';
    out_.append(counts_.size() * kIndent, ' ');
}

void JsonWriter::BeforeValue() {
    // The key has already been counted and given its comma and line, so its value must not be.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (counts_.empty()) return;
    if (counts_.back()++ > 0) out_ += ',';
    Newline();
}

void JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    counts_.push_back(0);
}

void JsonWriter::EndObject() {
    // The level is popped before the line break, so the closing bracket lines up with the line
    // that opened it. With no members there is no break, which gives {}.
    int n = counts_.back();
    counts_.pop_back();
    if (n > 0) Newline();
    out_ += '}';
}

void JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    counts_.push_back(0);
}

void JsonWriter::EndArray() {
    int n = counts_.back();
    counts_.pop_back();
    if (n > 0) Newline();
    out_ += ']';
}

void JsonWriter::Key(const std::string& k) {
    BeforeValue();
    AppendEscaped(out_, k);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::String(const std::string& s) {
    BeforeValue();
    AppendEscaped(out_, s);
}

void JsonWriter::Int(long long v) {
    BeforeValue();
    out_ += std::to_string(v);
}

void JsonWriter::Float(float v) {
    BeforeValue();
    if (!std::isfinite(v)) v = 0;  // JSON has no infinities
    char buf[32];
#if defined(__cpp_lib_to_chars)
    // to_chars writes no terminating zero; the pointer it returns marks the end of the text.
    std::string s(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
#else
    // A standard library without the floating-point to_chars (libc++ 13): the JSON library's
    // own shortest form, which reads back to the same float.
    std::string s(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, v));
#endif
    // Keep it a floating-point number to readers that tell the kinds apart.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    // By now 3 has become 3.0, while 0.5 and 1e+20 are unchanged.
    out_ += s;
}

void JsonWriter::Bool(bool b) {
    BeforeValue();
    out_ += b ? "true" : "false";
}

void JsonWriter::StringArray(const std::vector<std::string>& list) {
    BeginArray();
    for (auto& s : list) String(s);
    EndArray();
}

void JsonWriter::AppendEscaped(std::string& out, const std::string& s) {
    out += '"';
    bool plain = true;
    // Most text can be copied whole when this scan finds nothing to escape. Bytes are read as
    // unsigned so that those of UTF-8 sequences, 0x80 and up, do not pass for control characters.
    for (unsigned char c : s) plain = plain && c >= 0x20 && c != '"' && c != '\\';
    if (plain) {
        out += s;
        out += '"';
        return;
    }
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

}  // namespace scopa
