#pragma once
// CaptureSet: the ascending slot indices of one set of table cards that a played card can
// take. It keeps its indices inline (a set is never longer than 10: values are at least 1),
// so that a search returning hundreds of sets does not allocate for each one.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace scopa {

class CaptureSet {
public:
    static constexpr int kCapacity = 10;

    CaptureSet() = default;
    CaptureSet(std::initializer_list<int> list) : CaptureSet(list.begin(), list.end()) {}
    template <class It>
    CaptureSet(It first, It last) {
        for (; first != last && n_ < kCapacity; ++first) idx_[n_++] = static_cast<int>(*first);
    }
    CaptureSet(const std::vector<int>& v) : CaptureSet(v.begin(), v.end()) {}  // NOLINT: reads as a vector
    operator std::vector<int>() const { return {begin(), end()}; }              // NOLINT

    size_t size() const { return static_cast<size_t>(n_); }
    bool empty() const { return n_ == 0; }
    int operator[](size_t i) const { return idx_[i]; }
    const int* data() const { return idx_; }  // a contiguous range: a span can view it
    const int* begin() const { return idx_; }
    const int* end() const { return idx_ + n_; }
    int front() const { return idx_[0]; }
    int back() const { return idx_[n_ - 1]; }

    bool operator==(const CaptureSet& o) const { return n_ == o.n_ && std::equal(begin(), end(), o.begin()); }
    bool operator==(const std::vector<int>& o) const {
        return size() == o.size() && std::equal(begin(), end(), o.begin());
    }

private:
    int idx_[kCapacity] = {};
    int n_ = 0;
};

}  // namespace scopa
