#pragma once
// Resources by path, exactly as the game names them (non-ASCII folder names included),
// under one root folder, every file read through engine::Files (SDL_RWops). Pictures are PNG
// files: LoadSprite reads their size from the file header and caches the result; the backend
// decodes pixels when it draws. A missing file gives an empty result and one warning. The
// root's manifest (files.txt, written by the build: "<size> <path>" a line) lists its files,
// since a folder inside an Android package cannot be listed.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

class Resources {
public:
    static constexpr const char* kManifest = "files.txt";

    // The folder that holds the resources; also reads its sprite border table. An empty
    // root opens names as they are (the app package's assets on Android).
    static void SetRoot(const std::string& dir);
    static const std::string& root();
    // $SCOPA_RESOURCES; else, of the folders beside the executable that hold a manifest,
    // resources/ (the build tree) or the installed folder (SCOPA_INSTALLED_RESOURCES,
    // relative to the executable, so a moved installation still finds its own).
    static std::string DefaultRoot();
    // False, with a one-line reason naming the root, when its manifest is missing or a file
    // it lists is missing or of another size — except a font that a link or a larger file
    // replaced (a distribution's own copy), taken when it opens as a font of the same family.
    static bool CheckRoot(std::string& problem);

    static Sprite LoadSprite(const std::string& path);  // "CardTexture/卡牌1/d7" -> .png
    static std::optional<std::string> LoadText(const std::string& path);
    // Files of a folder as the manifest lists them (names relative to the root, sorted);
    // empty when the folder is missing.
    static std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension = "");
    static AudioClip LoadClip(const std::string& name);  // "click" -> Sound/click.ogg, else Sound/click.wav
    static size_t CachedSpriteCount();
    static void ClearCache();

    // Asks the backend to decode a picture now (the loading screen warms the cache, so that
    // the first deal does not stop to decode card faces). Does nothing without a backend.
    static void Preload(const Sprite& sprite);
    static void SetPreloader(std::function<void(const Sprite&)> preloader);

    // PNG width and height from the file header; false if the file is not a PNG.
    static bool ReadPngSize(const std::string& file, int& width, int& height);
};

}  // namespace engine
