/*
 * Checks a font image in memory and pulls its family names out of it. Families walks the table
 * directory, noting where each table it needs lies, then reads the name records; IsOfFamily
 * compares those names with a wanted one after folding both. Every number goes through one Reader,
 * whose failure flag is tested after groups of reads, so a truncated file ends in nullopt.
 */
#include "engine/FontFile.h"

#include <cstdint>

namespace engine {

namespace {
constexpr uint32_t Tag(const char (&t)[5]) {
    return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) | (uint32_t(uint8_t(t[2])) << 8) |
           uint8_t(t[3]);
}
constexpr uint32_t kTrueType = 0x00010000;
constexpr uint32_t kHeadMagic = 0x5F0F3CF5;
constexpr size_t kHeadSize = 54;     // the fixed 'head' table
constexpr size_t kTableRecord = 16;  // tag, checksum, offset, length
constexpr size_t kNameRecord = 12;   // platform, encoding, language, name id, length, offset
constexpr uint16_t kFamilyName = 1, kTypographicFamilyName = 16;

// Big-endian reads that fail, instead of reading past the end, on a short or damaged file.
struct Reader {
    std::string_view bytes;
    // Once false it stays false, so a caller can make several reads and test the flag once; a
    // failed read yields 0.
    bool ok = true;
    uint32_t Get(size_t at, int width) {
        // Testing `at` first keeps the unsigned subtraction from wrapping. With 12 bytes, a 4-byte
        // read at 10 fails because only 2 remain.
        if (at > bytes.size() || bytes.size() - at < size_t(width)) {
            ok = false;
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < width; ++i) v = (v << 8) | uint8_t(bytes[at + i]);
        return v;
    }
    uint16_t U16(size_t at) { return static_cast<uint16_t>(Get(at, 2)); }
    uint32_t U32(size_t at) { return Get(at, 4); }
};

struct Table {
    size_t offset = 0, length = 0;
    bool found = false;
};

std::string Decode(std::string_view raw, bool utf16) {
    std::string out;
    if (!utf16) return std::string(raw);
    // Keeps the low byte of each big-endian unit whose high byte is 0 and puts '?' for others; an
    // odd last byte is dropped.
    for (size_t i = 0; i + 1 < raw.size(); i += 2) out += raw[i] == 0 ? raw[i + 1] : '?';
    return out;
}

// Only ASCII letters and digits survive, so "Noto Sans-7" becomes "notosans7" and the '?' from
// Decode vanishes.
std::string Folded(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
    }
    return out;
}
}  // namespace

std::optional<std::vector<std::string>> FontFile::Families(std::string_view bytes) {
    Reader r{bytes};
    const uint32_t version = r.U32(0);
    if (!r.ok || (version != kTrueType && version != Tag("true") && version != Tag("OTTO"))) return std::nullopt;

    const uint16_t count = r.U16(4);
    Table cmap, head, hhea, hmtx, maxp, name, glyf, loca, cff;
    for (size_t i = 0; i < count; ++i) {
        // Records follow the 12-byte header: record 2 starts at 12 + 2 * 16 = 44.
        const size_t record = 12 + i * kTableRecord;
        const uint32_t tag = r.U32(record);
        Table t{r.U32(record + 8), r.U32(record + 12), true};
        if (!r.ok || t.offset > bytes.size() || bytes.size() - t.offset < t.length) return std::nullopt;
        if (tag == Tag("cmap")) cmap = t;
        else if (tag == Tag("head")) head = t;
        else if (tag == Tag("hhea")) hhea = t;
        else if (tag == Tag("hmtx")) hmtx = t;
        else if (tag == Tag("maxp")) maxp = t;
        else if (tag == Tag("name")) name = t;
        else if (tag == Tag("glyf")) glyf = t;
        else if (tag == Tag("loca")) loca = t;
        else if (tag == Tag("CFF ") || tag == Tag("CFF2")) cff = t;
    }
    const bool outlines = (glyf.found && loca.found) || cff.found;
    if (!cmap.found || !head.found || !hhea.found || !hmtx.found || !maxp.found || !name.found || !outlines)
        return std::nullopt;
    // The length test comes first, so the magic number is read from inside the table.
    if (head.length < kHeadSize || r.U32(head.offset + 12) != kHeadMagic) return std::nullopt;

    std::vector<std::string> families;
    const uint16_t names = r.U16(name.offset + 2);
    // String offsets in the records count from here, not from the start of the file.
    const size_t strings = name.offset + r.U16(name.offset + 4);
    for (size_t i = 0; i < names && r.ok; ++i) {
        const size_t record = name.offset + 6 + i * kNameRecord;
        const uint16_t platform = r.U16(record), id = r.U16(record + 6);
        const size_t length = r.U16(record + 8), offset = strings + r.U16(record + 10);
        // A failed read also lands here; the loop condition then ends the loop and the check below
        // it returns nullopt.
        if (!r.ok || (id != kFamilyName && id != kTypographicFamilyName)) continue;
        if (offset > bytes.size() || bytes.size() - offset < length) return std::nullopt;
        // Unicode and Windows names are UTF-16; Macintosh ones are single bytes.
        families.push_back(Decode(bytes.substr(offset, length), platform != 1));
    }
    if (!r.ok) return std::nullopt;
    return families;
}

bool FontFile::IsOfFamily(std::string_view bytes, const std::string& family) {
    auto families = Families(bytes);
    if (!families) return false;
    const std::string wanted = Folded(family);
    // An empty folded name matches nothing, though every string begins with it.
    for (const std::string& f : *families)
        if (!wanted.empty() && Folded(f).rfind(wanted, 0) == 0) return true;
    return false;
}

}  // namespace engine
