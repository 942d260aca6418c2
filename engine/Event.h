#pragma once
// A multicast event. Subscribe returns a token for Unsubscribe. Raising while subscribers
// come and go is safe: a subscriber removed during a raise is not called afterwards, one
// added during a raise is called from the next raise on.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Token = uint64_t;

    Token Subscribe(std::function<void(Args...)> fn) {
        auto e = std::make_shared<Entry>();
        e->token = ++lastToken_;
        e->fn = std::move(fn);
        entries_.push_back(std::move(e));
        return lastToken_;
    }
    void Unsubscribe(Token token) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i]->token == token) {
                entries_[i]->alive = false;
                entries_.erase(entries_.begin() + static_cast<long>(i));
                return;
            }
        }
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
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Token lastToken_ = 0;
};

}  // namespace engine
