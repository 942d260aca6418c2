/*
 * A TempDir makes its folder when constructed and deletes the whole tree when it goes out of
 * scope, so paths taken from it are good only while it lives. WriteManifest and WritePng build
 * their content in memory and hand it to WriteFile, which makes the parent folders and replaces an
 * existing file. The manifest takes its sizes from disk, so it has to be written after the files
 * it lists. Be32 and Chunk append to the caller's string, so the order of the calls is the order
 * of the bytes.
 */
#pragma once
// A throw-away folder for tests that need files of their own (a resource root, a data
// directory), and writers for text files, small valid PNG pictures and a resource root's
// list of its files.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace enginetest {

class TempDir {
public:
    explicit TempDir(const std::string& tag) {
        static int counter = 0;
        // The process id separates test programs running at the same time, and the counter
        // separates folders within one: the third folder, tagged "a", in process 812 is
        // scopa-a-812-3.
        path_ = std::filesystem::temp_directory_path() /
                ("scopa-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error_code a file system error is not thrown; an exception leaving a destructor
        // would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& rel) const { return path_ / rel; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
}

// files.txt as the build writes it: "<size> <path>" for every file under `root`, sorted.
inline void WriteManifest(const std::filesystem::path& root) {
    std::vector<std::string> lines;
    for (auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string rel = entry.path().lexically_relative(root).generic_string();
        if (rel != "files.txt") lines.push_back(rel);
    }
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (auto& rel : lines) text += std::to_string(std::filesystem::file_size(root / rel)) + " " + rel + "\n";
    WriteFile(root / "files.txt", text);
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace detail {
inline uint32_t Crc32(const std::string& bytes) {
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}
inline void Be32(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
}
inline void Chunk(std::string& png, const char* type, const std::string& data) {
    // The length counts the data alone, while the checksum also covers the four type letters.
    Be32(png, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    Be32(png, Crc32(body));
}
}  // namespace detail

// A fully transparent RGBA picture of the given size (zlib stored blocks, no compression).
inline void WritePng(const std::filesystem::path& file, int width, int height) {
    std::string raw;
    // Each row is one filter byte and four bytes a pixel: a width of 2 gives 9 bytes.
    for (int y = 0; y < height; ++y) raw += std::string(1 + 4 * static_cast<size_t>(width), '\0');
    std::string z = "\x78\x01";
    // A stored block holds at most 65535 bytes, so 70000 bytes become blocks of 65535 and 4465,
    // and only the second has the last-block flag. The test for at == 0 gives even empty input one
    // final block.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        size_t len = std::min<size_t>(65535, raw.size() - at);
        bool last = at + len >= raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(len & 0xff);
        z += static_cast<char>(len >> 8);
        z += static_cast<char>(~len & 0xff);
        z += static_cast<char>((~len >> 8) & 0xff);
        z += raw.substr(at, len);
        if (last) break;
    }
    uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    detail::Be32(z, (b << 16) | a);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    detail::Be32(ihdr, static_cast<uint32_t>(width));
    detail::Be32(ihdr, static_cast<uint32_t>(height));
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    detail::Chunk(png, "IHDR", ihdr);
    detail::Chunk(png, "IDAT", z);
    detail::Chunk(png, "IEND", "");
    WriteFile(file, png);
}

}  // namespace enginetest
