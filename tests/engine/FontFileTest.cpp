// Whether a font file opens, and its family: real fonts of the system and of the build, and
// the same bytes damaged the ways a broken link, a cut download or a wrong file damage them.
#include "engine/FontFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "TempResources.h"

using engine::FontFile;

namespace {

// The intact font that the damage cases start from. It has to be one with glyf, name, cmap and
// head tables, because those cases look the tables up by tag.
const std::string kLato = std::string(SCOPA_FONT_DIR) + "/Lato-Bold.ttf";

TEST(FontFileTest, RealFontsOpenAsTheirFamily) {
    struct Case {
        std::string file;
        const char* family;  // one it belongs to
        const char* other;   // one it does not
    };
    // The lower-case "lato" row holds the family match to ignoring case, and the Lato-Black row
    // shows that one file can answer to more than one family name.
    const Case cases[] = {
        {kLato, "Lato", "DejaVu"},
        {std::string(SCOPA_FONT_DIR) + "/Lato-Black.ttf", "Lato", "Lato Bold"},  // "Lato Black", and "Lato"
        {std::string(SCOPA_RESOURCE_DIR) + "/fonts/Lato-Regular.ttf", "lato", "Lobster"},  // the build's cut
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "DejaVu Sans", "Lato"},
        {"/usr/share/fonts/opentype/lobster/lobster.otf", "Lobster", "Lato"},  // CFF outlines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = enginetest::ReadFile(c.file);
        // ASSERT leaves the whole test, so the first font that reads as empty also keeps the rows
        // after it from running.
        ASSERT_FALSE(bytes.empty()) << "install it with scripts/install-deps";
        ASSERT_TRUE(FontFile::Families(bytes));
        EXPECT_TRUE(FontFile::IsOfFamily(bytes, c.family));
        EXPECT_FALSE(FontFile::IsOfFamily(bytes, c.other));
        EXPECT_FALSE(FontFile::IsOfFamily(bytes, "")) << "no family is no match";
    }
}

// Offset 4 is the number of tables; each table record (16 bytes from 12) is tag, sum, offset, length.
void Put32(std::string& b, size_t at, uint32_t v) {
    // The most significant byte goes first, the order font files use: 0xFFFFFFF0 is stored as FF
    // FF FF F0. All four bytes must already exist in b, since indexing does not grow the string.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (24 - 8 * i));
}
// Gives the position of the table's record, not of its data. Records start at 12, so 0 can stand
// for "not found"; callers add to the result without testing it, so the tag must be in the font.
size_t Record(const std::string& b, const char* tag) {
    for (size_t at = 12; at + 16 <= b.size(); at += 16)
        if (b.compare(at, 4, tag) == 0) return at;
    return 0;
}

TEST(FontFileTest, DamagedBytesDoNotOpen) {
    const std::string lato = enginetest::ReadFile(kLato);
    ASSERT_FALSE(lato.empty());
    struct Case {
        const char* why;
        // Each damaged copy is built only when its row runs. The lambdas hold lato by reference,
        // so it has to be declared before the table and outlive it.
        std::function<std::string()> bytes;
    };
    const Case cases[] = {
        {"nothing", [] { return std::string(); }},
        {"text", [] { return std::string("<html>404 Not Found</html>"); }},
        {"the header alone", [&] { return lato.substr(0, 12); }},
        {"cut in the table directory", [&] { return lato.substr(0, 100); }},
        {"cut short, as a partial download", [&] { return lato.substr(0, lato.size() * 3 / 4); }},
        {"a table beyond the end",
         [&] {
             std::string b = lato;
             // The offset becomes the file size itself, so even the table's first byte lies past
             // the end.
             Put32(b, Record(b, "glyf") + 8, static_cast<uint32_t>(b.size()));
             return b;
         }},
        {"a table longer than the file",
         [&] {
             std::string b = lato;
             // A length this close to the 32-bit limit also catches a bounds check that wraps:
             // offset 0x1000 plus 0xFFFFFFF0 is 0xFF0 in 32 bits, which would look like it fits.
             Put32(b, Record(b, "name") + 12, 0xFFFFFFF0u);
             return b;
         }},
        {"no character map",
         [&] {
             std::string b = lato;
             // The new tag is as long as the old one, so every other offset stays right and the
             // missing cmap is the only damage.
             b.replace(Record(b, "cmap"), 4, "cmaq");
             return b;
         }},
        {"no outlines",
         [&] {
             std::string b = lato;
             b.replace(Record(b, "glyf"), 4, "glyg");
             return b;
         }},
        {"a header without its magic number",
         [&] {
             std::string b = lato;
             size_t head = Record(b, "head");
             // The uint8_t casts matter: where char is signed, a byte of 0x80 or more would
             // sign-extend and spoil the higher bits of the offset.
             uint32_t offset = (uint8_t(b[head + 8]) << 24) | (uint8_t(b[head + 9]) << 16) |
                               (uint8_t(b[head + 10]) << 8) | uint8_t(b[head + 11]);
             Put32(b, offset + 12, 0);
             return b;
         }},
        {"another kind of file with a font's tables", [&] { return "wOFF" + lato.substr(4); }},
    };
    for (const Case& c : cases) {
        const std::string bytes = c.bytes();
        EXPECT_FALSE(FontFile::Families(bytes)) << c.why;
        // Some rows, such as those for cmap, glyf and head, leave the name table whole, so a
        // readable family name must not be enough for a match.
        EXPECT_FALSE(FontFile::IsOfFamily(bytes, "Lato")) << c.why;
    }
}

}  // namespace
