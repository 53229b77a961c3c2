#pragma once
// The ordered, owned children of a container or a group, and the counter
// that tells a walk (ChildWalk.h) the list changed under it: every change of
// membership or order moves it on, and nothing else can. Indices are checked
// by the owners, which decide what an index out of range means.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace lum {

template <class Child>
class ChildList {
public:
    // Held by a walk over the list (ChildWalk.h), which must never delete
    // the list's owner while it walks.
    class WalkMark {
    public:
        explicit WalkMark(const ChildList& list) : list_(list) { ++list_.walks_; }
        ~WalkMark() { --list_.walks_; }
        WalkMark(const WalkMark&) = delete;
        WalkMark& operator=(const WalkMark&) = delete;

    private:
        const ChildList& list_;
    };

    ChildList() = default;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;
    ~ChildList() { assert(walks_ == 0 && "a visit deleted the parent being walked, or an ancestor"); }

    int count() const { return static_cast<int>(children_.size()); }
    Child* at(int index) const {
        assert(inRange(index));
        return children_[slot(index)].get();
    }
    int indexOf(const void* child) const {
        for (size_t i = 0; i < children_.size(); ++i) {
            if (children_[i].get() == child) return static_cast<int>(i);
        }
        return -1;
    }
    unsigned generation() const { return generation_; }

    // 0 <= index <= count.
    void insert(int index, std::unique_ptr<Child> child) {
        assert(index >= 0 && index <= count() && child);
        children_.insert(children_.begin() + index, std::move(child));
        ++generation_;
    }
    void append(std::unique_ptr<Child> child) { insert(count(), std::move(child)); }
    std::unique_ptr<Child> take(int index) {
        assert(inRange(index));
        std::unique_ptr<Child> out = std::move(children_[slot(index)]);
        children_.erase(children_.begin() + index);
        ++generation_;
        return out;
    }
    // The old child comes back.
    std::unique_ptr<Child> replace(int index, std::unique_ptr<Child> child) {
        assert(inRange(index) && child);
        std::swap(children_[slot(index)], child);
        ++generation_;
        return child;
    }
    std::vector<std::unique_ptr<Child>> takeAll() {
        std::vector<std::unique_ptr<Child>> out = std::move(children_);
        children_.clear();
        ++generation_;
        return out;
    }
    // Moves one child to `to`, the ones between one place along.
    void move(int from, int to) {
        assert(inRange(from) && inRange(to));
        auto first = children_.begin();
        if (from > to)
            std::rotate(first + to, first + from, first + from + 1);
        else
            std::rotate(first + from, first + from + 1, first + to + 1);
        ++generation_;
    }
    void swap(int i, int j) {
        assert(inRange(i) && inRange(j));
        std::swap(children_[slot(i)], children_[slot(j)]);
        ++generation_;
    }

    // Read-only walk over the children, in order.
    auto begin() const { return children_.begin(); }
    auto end() const { return children_.end(); }

private:
    bool inRange(int index) const { return index >= 0 && index < count(); }
    static size_t slot(int index) { return static_cast<size_t>(index); }

    std::vector<std::unique_ptr<Child>> children_;
    unsigned generation_ = 0;
    mutable int walks_ = 0;
};

}  // namespace lum
