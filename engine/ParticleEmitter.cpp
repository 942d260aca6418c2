/*
 * Runs a pool of child nodes as particles. Play and each playing Update call Emit, which gets a
 * slot from Take and draws its starting values; Update then moves, fades and retires the live
 * ones. A retired particle keeps its node, switched off, and Take hands it out again, so the pool
 * grows only when no free slot is found. The playing flag governs emission alone: live particles
 * move on after it falls.
 */
#include "engine/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace engine {

namespace {
float Between(float a, float b) { return a + (b - a) * Random::Effects().NextFloat(); }
}  // namespace

// Particles still alive from an earlier Play are kept and count towards maxParticles.
void ParticleEmitter::Play() {
    playing_ = true;
    playedFor_ = 0;
    carry_ = 0;
    Emit(settings.burst);
    if (settings.rate <= 0) playing_ = false;  // a burst only
}

void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Clear() {
    playing_ = false;
    for (auto& p : particles_) {
        p.alive = false;
        if (p.node) p.node->SetActive(false);
    }
}

int ParticleEmitter::aliveCount() const {
    return static_cast<int>(std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.alive; }));
}

Node* ParticleEmitter::Take() {
    for (auto& p : particles_)
        if (!p.alive && p.node) {
            p.alive = true;
            return p.node.get();
        }
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return nullptr;
    Node* n = node()->AddChild("particle_" + std::to_string(particles_.size()));
    Particle p;
    p.node = n;
    p.alive = true;
    particles_.push_back(p);
    return n;
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Node* n = Take();
        // At the limit the rest of the count is dropped, not carried over.
        if (!n) return;
        // Take may have grown the vector and moved its elements, so the slot is looked up afresh
        // by node.
        auto it = std::find_if(particles_.begin(), particles_.end(), [n](const Particle& p) { return p.node.get() == n; });
        Particle& p = *it;
        p.age = 0;
        p.life = std::max(0.01f, Between(settings.lifeMin, settings.lifeMax));
        // With angle 90 and spread 360 the direction falls between -90 and 270 degrees.
        float a = (settings.angle + Between(-settings.spread / 2, settings.spread / 2)) * kDegToRad;
        float speed = Between(settings.speedMin, settings.speedMax);
        p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
        p.spin = Between(settings.spinMin, settings.spinMax);
        p.tint = settings.palette.empty()
                     ? settings.colorStart
                     : settings.palette[Random::Effects().Bounded(static_cast<uint32_t>(settings.palette.size()))];
        n->sprite = settings.sprite;
        n->localPosition = {Between(-settings.area.x / 2, settings.area.x / 2), Between(-settings.area.y / 2, settings.area.y / 2), 0};
        n->localEulerAngles = {0, 0, Between(0, 360)};
        n->size = {settings.sizeStart, settings.sizeStart * settings.aspect};
        n->color = p.tint;
        n->alpha = settings.alphaStart;
        n->SetActive(true);
    }
}

void ParticleEmitter::Update() {
    float dt = Time::deltaTime;
    if (playing_) {
        playedFor_ += dt;
        carry_ += settings.rate * dt;
        // Whole particles are emitted and the fraction is kept: at rate 50 and dt 0.03, a carry of
        // 1.5 emits one and leaves 0.5 for the next frame.
        int n = static_cast<int>(carry_);
        carry_ -= static_cast<float>(n);
        Emit(n);
        if (settings.duration > 0 && playedFor_ >= settings.duration) playing_ = false;
    }
    // Particles emitted just above are aged and moved by this same dt.
    for (auto& p : particles_) {
        if (!p.alive || !p.node) continue;
        p.age += dt;
        if (p.age >= p.life) {
            p.alive = false;
            p.node->SetActive(false);
            continue;
        }
        float k = p.age / p.life;
        p.velocity = p.velocity + settings.gravity * dt;
        Node* n = p.node.get();
        n->localPosition = n->localPosition + Vec3(p.velocity * dt);
        n->localEulerAngles.z += p.spin * dt;
        float size = Lerp(settings.sizeStart, settings.sizeEnd, k);
        n->size = {size, size * settings.aspect};
        // With a palette, the colour drawn in Emit stays for life.
        if (settings.palette.empty()) n->color = Lerp(settings.colorStart, settings.colorEnd, k);
        n->alpha = Lerp(settings.alphaStart, settings.alphaEnd, k);
    }
}

void ParticleEmitter::OnDisable() { Stop(); }

}  // namespace engine
