#pragma once
// The screen in pixels, as the backend last saw it (the reference canvas when headless).
namespace engine {

class Screen {
public:
    static inline int width = 720;
    static inline int height = 1260;
};

}  // namespace engine
