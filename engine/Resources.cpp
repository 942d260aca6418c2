#include "engine/Resources.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

const std::string& Sprite::path() const {
    static const std::string empty;
    return data_ ? data_->path : empty;
}

const std::string& AudioClip::name() const {
    static const std::string empty;
    return data_ ? data_->name : empty;
}

namespace {
struct Store {
    std::string root;
    std::unordered_map<std::string, Sprite> sprites;
    std::unordered_map<std::string, AudioClip> clips;
    std::unordered_map<std::string, std::array<int, 4>> borders;
};
Store& S() {
    static Store s;
    return s;
}

void ReadBorders(Store& s) {
    s.borders.clear();
    std::ifstream in(fs::path(s.root) / "sprite_borders.txt");
    std::string line;
    // One line a picture: "<path> <left> <bottom> <right> <top>".
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string path;
        std::array<int, 4> b{};
        if (ls >> path >> b[0] >> b[1] >> b[2] >> b[3]) s.borders[path] = b;
    }
}
}  // namespace

void Resources::SetRoot(const std::string& dir) {
    auto& s = S();
    s.root = dir;
    s.sprites.clear();
    s.clips.clear();
    ReadBorders(s);
}

const std::string& Resources::root() {
    if (S().root.empty()) SetRoot(DefaultRoot());
    return S().root;
}

std::string Resources::DefaultRoot() {
    if (const char* env = std::getenv("SCOPA_RESOURCES"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "resources";
        if (fs::is_directory(beside)) return beside.string();
        fs::path up = exe.parent_path().parent_path() / "resources";
        if (fs::is_directory(up)) return up.string();
    }
    return "resources";
}

bool Resources::ReadPngSize(const std::string& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(sig, sig + 8, h)) return false;
    auto be32 = [&](int o) {
        return static_cast<int>((uint32_t(h[o]) << 24) | (uint32_t(h[o + 1]) << 16) | (uint32_t(h[o + 2]) << 8) | h[o + 3]);
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

Sprite Resources::LoadSprite(const std::string& path) {
    auto& s = S();
    root();
    if (auto it = s.sprites.find(path); it != s.sprites.end()) return it->second;
    auto data = std::make_shared<SpriteData>();
    data->path = path;
    data->file = (fs::path(s.root) / (path + ".png")).string();
    Sprite result;
    if (ReadPngSize(data->file, data->width, data->height)) {
        if (auto b = s.borders.find(path); b != s.borders.end())
            std::copy(b->second.begin(), b->second.end(), data->border);
        result = Sprite(std::move(data));
    } else {
        Log::Warning("picture not found: " + path);
    }
    s.sprites.emplace(path, result);
    return result;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    std::ifstream in(fs::path(root()) / path, std::ios::binary);
    if (!in) {
        Log::Warning("text resource not found: " + path);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> Resources::ListFiles(const std::string& folder, const std::string& extension) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path dir = fs::path(root()) / folder;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        if (!extension.empty() && entry.path().extension() != extension) continue;
        out.push_back((fs::path(folder) / entry.path().filename()).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

AudioClip Resources::LoadClip(const std::string& name) {
    auto& s = S();
    root();
    if (auto it = s.clips.find(name); it != s.clips.end()) return it->second;
    AudioClip clip;
    fs::path file = fs::path(s.root) / "Sound" / (name + ".wav");
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) {
        clip = AudioClip(std::make_shared<AudioClipData>(AudioClipData{name, file.string()}));
    } else {
        Log::Warning("sound not found: " + name);
    }
    s.clips.emplace(name, clip);
    return clip;
}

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

void Resources::ClearCache() {
    S().sprites.clear();
    S().clips.clear();
}

}  // namespace engine
