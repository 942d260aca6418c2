#pragma once
// A multicast event. Subscribe returns a token for Unsubscribe. Raising while subscribers
// come and go is safe: a subscriber removed during a raise is not called afterwards, one
// added during a raise is called from the next raise on.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Counted.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Token = uint64_t;

    Token Subscribe(std::function<void(Args...)> fn) {
        auto e = Counted<Entry>::Make();
        e->token = ++lastToken_;
        e->fn = std::move(fn);
        entries_.push_back(std::move(e));
        return lastToken_;
    }
    void Unsubscribe(Token token) {
        // Tokens only grow, so the list is in token order.
        auto it = std::lower_bound(entries_.begin(), entries_.end(), token,
                                   [](const Counted<Entry>& e, Token t) { return e->token < t; });
        if (it == entries_.end() || (*it)->token != token) return;
        (*it)->alive = false;
        entries_.erase(it);
    }
    void Raise(Args... args) {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->alive) e->fn(args...);
    }
    size_t count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Clear() {
        for (auto& e : entries_) e->alive = false;
        entries_.clear();
    }

private:
    struct Entry {
        Token token = 0;
        bool alive = true;
        std::function<void(Args...)> fn;
        uint32_t refs = 0;  // the list and the snapshots of raises in progress
    };
    std::vector<Counted<Entry>> entries_;
    Token lastToken_ = 0;
};

// The token a behaviour keeps for its subscription. Instantiate copies behaviours field by
// field, and a copied token would let the copy cancel its original's subscription when it
// goes; so a copy holds no token (0) until it subscribes itself.
struct HeldToken {
    uint64_t value = 0;
    HeldToken() = default;
    HeldToken(const HeldToken&) {}
    HeldToken& operator=(const HeldToken&) = delete;
    HeldToken& operator=(uint64_t token) {
        value = token;
        return *this;
    }
    operator uint64_t() const { return value; }
};

}  // namespace engine
