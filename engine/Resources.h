#pragma once
// Resources by path, exactly as the game names them (non-ASCII folder names included),
// under one root folder. Pictures are PNG files: LoadSprite reads their size from the file
// header and caches the result; the backend decodes pixels when it draws. A missing file
// gives an empty result and one warning.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

class Resources {
public:
    // The folder that holds the resources; also reads its sprite border table.
    static void SetRoot(const std::string& dir);
    static const std::string& root();
    // The default root: $SCOPA_RESOURCES, else the resources/ folder beside the executable.
    static std::string DefaultRoot();

    static Sprite LoadSprite(const std::string& path);  // "CardTexture/卡牌1/d7" -> .png
    static std::optional<std::string> LoadText(const std::string& path);
    // Files of a folder (names relative to the root, sorted); empty when the folder is missing.
    static std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension = "");
    static AudioClip LoadClip(const std::string& name);  // "click" -> Sound/click.wav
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
