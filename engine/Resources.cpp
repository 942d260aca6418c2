/*
 * Turns resource names into files under one root folder and keeps what it has loaded in a single
 * process-wide store. The root is chosen on first need, and setting it drops the caches and the
 * manifest and reads the border table again. Sprite and clip loads settle the root first, then
 * look in the cache, and only then go to disk. A failed load is cached as an empty result, so its
 * warning is not repeated until the cache is cleared. The manifest serves both folder listings and
 * the check that an installation is complete.
 */
#include "engine/Resources.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/Files.h"
#include "engine/FontFile.h"
#include "engine/Log.h"

#ifndef SCOPA_INSTALLED_RESOURCES
#define SCOPA_INSTALLED_RESOURCES "../share/scopa"
#endif

namespace fs = std::filesystem;

namespace engine {

// Returns a reference, so an empty sprite needs a string that outlives the call: the static one.
const std::string& Sprite::path() const {
    static const std::string empty;
    return data_ ? data_->path : empty;
}

const std::string& AudioClip::name() const {
    static const std::string empty;
    return data_ ? data_->name : empty;
}

namespace {
struct ManifestEntry {
    std::string path;
    int64_t size = 0;
};

struct Store {
    bool rootSet = false;
    std::string root;
    std::unordered_map<std::string, Sprite> sprites;
    std::unordered_map<std::string, AudioClip> clips;
    std::unordered_map<std::string, std::array<int, 4>> borders;
    std::optional<std::vector<ManifestEntry>> manifest;  // read on first use; empty when missing
};
// Built on the first call, so it is ready even for code that runs during static initialisation.
Store& S() {
    static Store s;
    return s;
}

std::string Join(const std::string& root, const std::string& rel) { return (fs::path(root) / rel).string(); }

void ReadBorders(Store& s) {
    s.borders.clear();
    // A missing table reads as empty text and simply leaves every picture without borders.
    std::istringstream in(Files::Read(Join(s.root, "sprite_borders.txt")).value_or(""));
    std::string line;
    // One line a picture: "<path> <left> <bottom> <right> <top>".
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string path;
        std::array<int, 4> b{};
        // A line counts only when all four numbers parse; if a path is listed twice, the last line
        // wins.
        if (ls >> path >> b[0] >> b[1] >> b[2] >> b[3]) s.borders[path] = b;
    }
}

// Paths hold spaces, so the size comes first and the path is the rest of the line.
std::optional<std::vector<ManifestEntry>> ReadManifest(const std::string& root) {
    auto text = Files::Read(Join(root, Resources::kManifest));
    if (!text) return std::nullopt;
    std::vector<ManifestEntry> entries;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        // Only the first space separates: "120 fonts/My Font.ttf" gives size 120 and path
        // "fonts/My Font.ttf".
        size_t space = line.find(' ');
        if (space == std::string::npos || space == 0 || space + 1 == line.size()) continue;
        ManifestEntry e{line.substr(space + 1)};
        auto r = std::from_chars(line.data(), line.data() + space, e.size);
        // The number must reach right up to the space, so a line starting "12x " is dropped rather
        // than read as 12.
        if (r.ec == std::errc() && r.ptr == line.data() + space) entries.push_back(std::move(e));
    }
    // ListFiles relies on this order for its sorted result, and CheckRoot for which bad file it
    // names first.
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.path < b.path; });
    return entries;
}

// A distribution may put a link to its own copy of a bundled font in its place, or a fuller
// file of it ("fonts/Lato-Bold.ttf", the family before the hyphen): taken when it opens as a
// font of that family, whatever its size. A smaller file that is no link was cut short.
bool IsStandInFont(const std::string& file, const std::string& listed, int64_t listedSize, int64_t size) {
    constexpr size_t kMaxFontBytes = 64u << 20;  // the largest CJK fonts are a few tens of MB
    const fs::path name = fs::path(listed).filename();
    const std::string extension = name.extension().string();
    // A negative size means the file could not be found, so there is nothing to stand in.
    if (size < 0 || (extension != ".ttf" && extension != ".otf")) return false;
    std::error_code ec;
    if (size < listedSize && !fs::is_symlink(file, ec)) return false;
    std::string error;
    auto bytes = Files::Read(file, kMaxFontBytes, error);
    const std::string stem = name.stem().string();
    // "Lato-Bold" is cut to "Lato"; with no hyphen, find gives npos and the whole stem is the
    // family.
    return bytes && FontFile::IsOfFamily(*bytes, stem.substr(0, stem.find('-')));
}

const std::vector<ManifestEntry>& Manifest() {
    auto& s = S();
    // Must come before the test below: a first call sets the root, which resets the manifest.
    Resources::root();
    if (!s.manifest) s.manifest = ReadManifest(s.root).value_or(std::vector<ManifestEntry>{});
    return *s.manifest;
}
}  // namespace

void Resources::SetRoot(const std::string& dir) {
    auto& s = S();
    s.rootSet = true;
    s.root = dir;
    // The caches are keyed by relative name, so entries from the old root would otherwise answer
    // for the new one.
    s.sprites.clear();
    s.clips.clear();
    s.manifest.reset();
    ReadBorders(s);
}

const std::string& Resources::root() {
    if (!S().rootSet) SetRoot(DefaultRoot());
    return S().root;
}

std::string Resources::DefaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("SCOPA_RESOURCES"); env && *env) return env;
    char* base = SDL_GetBasePath();
    // No folder of its own (Android): names open the package's assets.
    if (!base) return "";
    fs::path dir = fs::path(base).parent_path();  // the base path ends in a slash
    SDL_free(base);
    // With the default setting, "/opt/game/bin" leads to "/opt/game/share/scopa" once the ".." is
    // folded away.
    const fs::path installed = (dir / SCOPA_INSTALLED_RESOURCES).lexically_normal();
    for (const fs::path& candidate : {dir / "resources", installed, dir.parent_path() / "resources"})
        if (Files::Size((candidate / kManifest).string()) >= 0) return candidate.string();
    // No candidate has a manifest; the installed folder is still returned, so that CheckRoot has a
    // path to name in its message.
    return installed.string();
}

bool Resources::CheckRoot(std::string& problem) {
    const std::string& dir = root();
    const std::string name = dir.empty() ? std::string("of the app package") : dir;
    // Read afresh rather than through Manifest(), so the check sees the disk as it is now.
    auto entries = ReadManifest(dir);
    if (!entries || entries->empty()) {
        problem = "the resources folder " + name + " is missing or incomplete: it has no list of its files (" +
                  kManifest + ")";
        return false;
    }
    size_t bad = 0;
    std::string first;
    for (const ManifestEntry& e : *entries) {
        const std::string file = Join(dir, e.path);
        const int64_t size = Files::Size(file);
        // The size is compared first, so a font is opened only when its size differs from the
        // listed one.
        if (size == e.size || IsStandInFont(file, e.path, e.size, size)) continue;
        if (bad++ == 0) first = e.path;
    }
    if (bad == 0) return true;
    problem = "the resources folder " + name + " is incomplete: " + std::to_string(bad) + " of " +
              std::to_string(entries->size()) + " files are missing or damaged, " + first + " among them";
    return false;
}

bool Resources::ReadPngSize(const std::string& file, int& width, int& height) {
    // 24 bytes cover the 8-byte signature, the first chunk's length and type (4 each), then width
    // and height (4 each).
    auto head = Files::ReadPrefix(file, 24);
    if (!head || head->size() < 24) return false;
    const auto* h = reinterpret_cast<const unsigned char*>(head->data());
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(sig, sig + 8, h)) return false;
    auto be32 = [&](int o) {
        // Big-endian: bytes 00 00 02 D0 give 2 * 256 + 208 = 720.
        return static_cast<int>((uint32_t(h[o]) << 24) | (uint32_t(h[o + 1]) << 16) | (uint32_t(h[o + 2]) << 8) | h[o + 3]);
    };
    width = be32(16);
    height = be32(20);
    // A value with its top bit set turns negative in the cast and is refused here along with zero.
    return width > 0 && height > 0;
}

// Sprites compare by their shared data, so the cache is also what makes two loads of one path
// equal.
Sprite Resources::LoadSprite(const std::string& path) {
    auto& s = S();
    root();
    if (auto it = s.sprites.find(path); it != s.sprites.end()) return it->second;
    auto data = std::make_shared<SpriteData>();
    data->path = path;
    data->file = Join(s.root, path + ".png");
    Sprite result;
    if (ReadPngSize(data->file, data->width, data->height)) {
        if (auto b = s.borders.find(path); b != s.borders.end())
            std::copy(b->second.begin(), b->second.end(), data->border);
        // The data becomes const here, so size and borders have to be filled in before this step.
        result = Sprite(std::move(data));
    } else {
        Log::Warning("picture not found: " + path);
    }
    s.sprites.emplace(path, result);
    return result;
}

// Nothing is cached: each call reads the file again, and each miss warns again.
std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto text = Files::Read(Join(root(), path));
    if (!text) Log::Warning("text resource not found: " + path);
    return text;
}

std::vector<std::string> Resources::ListFiles(const std::string& folder, const std::string& extension) {
    std::vector<std::string> out;
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    for (const ManifestEntry& e : Manifest()) {
        if (e.path.compare(0, prefix.size(), prefix) != 0) continue;
        std::string name = e.path.substr(prefix.size());
        // For folder "fonts", "fonts/a.ttf" is kept and "fonts/old/b.ttf" is not; an empty folder
        // lists the root's own files.
        if (name.empty() || name.find('/') != std::string::npos) continue;
        // The extension is given with its dot, as in ".ttf", and case matters.
        if (!extension.empty() && fs::path(name).extension() != extension) continue;
        out.push_back(e.path);
    }
    return out;
}

AudioClip Resources::LoadClip(const std::string& name) {
    auto& s = S();
    root();
    if (auto it = s.clips.find(name); it != s.clips.end()) return it->second;
    AudioClip clip;
    // The music and the longer clips come compressed (Ogg Vorbis), the short effects as PCM.
    std::string file = Join(s.root, "Sound/" + name + ".ogg");
    // The .wav is tried only when there is no .ogg, so the .ogg wins if both exist.
    if (Files::Size(file) < 0) file = Join(s.root, "Sound/" + name + ".wav");
    if (Files::Size(file) >= 0) {
        clip = AudioClip(std::make_shared<AudioClipData>(AudioClipData{name, file}));
    } else {
        Log::Warning("sound not found: " + name);
    }
    s.clips.emplace(name, clip);
    return clip;
}

// Counts names that were looked up and not found as well.
size_t Resources::CachedSpriteCount() { return S().sprites.size(); }

namespace {
std::function<void(const Sprite&)>& Preloader() {
    static std::function<void(const Sprite&)> f;
    return f;
}
}  // namespace

void Resources::Preload(const Sprite& sprite) {
    if (sprite && Preloader()) Preloader()(sprite);
}

void Resources::SetPreloader(std::function<void(const Sprite&)> preloader) { Preloader() = std::move(preloader); }

// Root, borders and manifest stay. Sprites already handed out keep their data alive, but compare
// unequal to the same path loaded afterwards.
void Resources::ClearCache() {
    S().sprites.clear();
    S().clips.clear();
}

}  // namespace engine
