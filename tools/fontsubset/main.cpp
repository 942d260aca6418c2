// fontsubset: keeps of a font only the characters the game can show, which makes the bundled
// fonts a small part of their full size.
//   fontsubset --font IN.ttf --out OUT.ttf --text FILE...
// The characters kept are printable ASCII (every number, name and sign the code writes) and
// every character in the given files (the language tables of both languages, and the code's
// own texts); the font's kerning and other layout data for them stay.
#include <hb-subset.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Adds every code point of UTF-8 text; a malformed byte is skipped.
void AddUtf8(const std::string& text, hb_set_t* set) {
    for (size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > text.size()) {
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        if (cp >= 0x20) hb_set_add(set, cp);
        i += static_cast<size_t>(len);
    }
}

int Usage() {
    std::fprintf(stderr, "usage: fontsubset --font IN.ttf --out OUT.ttf --text FILE...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string in, out;
    std::vector<std::string> texts;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--font" && i + 1 < argc) in = argv[++i];
        else if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--text") {
            while (i + 1 < argc && argv[i + 1][0] != '-') texts.push_back(argv[++i]);
        } else return Usage();
    }
    if (in.empty() || out.empty() || texts.empty()) return Usage();

    hb_blob_t* blob = hb_blob_create_from_file_or_fail(in.c_str());
    if (!blob) {
        std::fprintf(stderr, "fontsubset: cannot read %s\n", in.c_str());
        return 1;
    }
    hb_face_t* face = hb_face_create(blob, 0);
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    hb_set_t* unicodes = hb_subset_input_unicode_set(input);
    for (uint32_t cp = 0x20; cp < 0x7F; ++cp) hb_set_add(unicodes, cp);
    for (auto& file : texts) {
        std::ifstream f(file, std::ios::binary);
        if (!f) {
            std::fprintf(stderr, "fontsubset: cannot read %s\n", file.c_str());
            return 1;
        }
        AddUtf8(std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()), unicodes);
    }
    hb_face_t* subset = hb_subset_or_fail(face, input);
    int status = 0;
    if (!subset) {
        std::fprintf(stderr, "fontsubset: cannot subset %s\n", in.c_str());
        status = 1;
    } else {
        hb_blob_t* result = hb_face_reference_blob(subset);
        unsigned int size = 0;
        const char* data = hb_blob_get_data(result, &size);
        std::ofstream o(out, std::ios::binary);
        o.write(data, size);
        if (!o || size == 0) {
            std::fprintf(stderr, "fontsubset: cannot write %s\n", out.c_str());
            status = 1;
        }
        hb_blob_destroy(result);
        hb_face_destroy(subset);
    }
    hb_subset_input_destroy(input);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return status;
}
