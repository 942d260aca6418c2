#pragma once
// ParticleEmitter: a small particle system on the node tree. Particles are child nodes of
// the emitter drawn with one picture; each lives for a while, moves with a speed in a
// direction, falls with gravity, spins, and changes colour, alpha and size over its life.
// Play emits a burst and/or a continuous stream; Stop ends the emission and lets the live
// particles finish. Randomness comes from the effects stream, so a seeded deal never changes.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace engine {

struct ParticleSettings {
    Sprite sprite;
    int burst = 0;                 // particles emitted at once by Play
    float rate = 0;                // particles per second while playing (continuous)
    float duration = 0;            // seconds of continuous emission; 0 = until Stop
    float lifeMin = 1, lifeMax = 1;
    float speedMin = 100, speedMax = 200;
    float angle = 90, spread = 360;  // direction (degrees, counter-clockwise from +x) and its range
    Vec2 gravity{0, 0};
    Vec2 area{0, 0};               // particles start anywhere in this rectangle
    float sizeStart = 16, sizeEnd = 16;
    float aspect = 1;              // height / width of a particle
    float spinMin = 0, spinMax = 0;  // degrees per second
    Color colorStart = Color::White(), colorEnd = Color::White();
    std::vector<Color> palette;    // when given, each particle takes one of these as its colour
    float alphaStart = 1, alphaEnd = 0;
    int maxParticles = 200;
};

class ParticleEmitter : public Component<ParticleEmitter> {
public:
    ParticleSettings settings;

    void Play();
    void Stop();
    void Clear();
    bool isPlaying() const { return playing_; }
    int aliveCount() const;
    void Update() override;
    void OnDisable() override;

private:
    struct Particle {
        Ref<Node> node;
        bool alive = false;
        float age = 0, life = 1;
        Vec2 velocity;
        float spin = 0;
        Color tint = Color::White();
    };
    void Emit(int n);
    Node* Take();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float playedFor_ = 0;
    float carry_ = 0;  // fractional particles owed by the rate
};

}  // namespace engine
