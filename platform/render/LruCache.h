#pragma once
// A least-recently-used cache bounded by entry count and by total cost (bytes of pixels, say).
// Get() marks an entry as used; Put() evicts from the cold end until both bounds hold again,
// except that the newest entry is always kept. Values are destroyed when evicted.
#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    LruCache(size_t maxEntries, size_t maxCost) : maxEntries_(maxEntries), maxCost_(maxCost) {}
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    Value* Get(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        if (it->second != items_.begin()) items_.splice(items_.begin(), items_, it->second);
        return &it->second->value;
    }

    Value& Put(Key key, Value value, size_t cost) {
        if (auto it = index_.find(key); it != index_.end()) {
            cost_ -= it->second->cost;
            items_.erase(it->second);
            index_.erase(it);
        }
        items_.push_front({key, std::move(value), cost});
        index_.emplace(std::move(key), items_.begin());
        cost_ += cost;
        while (items_.size() > 1 && (items_.size() > maxEntries_ || cost_ > maxCost_)) {
            cost_ -= items_.back().cost;
            index_.erase(items_.back().key);
            items_.pop_back();
        }
        return items_.front().value;
    }

    void Clear() {
        index_.clear();
        items_.clear();
        cost_ = 0;
    }
    size_t size() const { return items_.size(); }
    size_t cost() const { return cost_; }

private:
    struct Item {
        Key key;
        Value value;
        size_t cost;
    };
    size_t maxEntries_, maxCost_;
    size_t cost_ = 0;
    std::list<Item> items_;
    std::unordered_map<Key, typename std::list<Item>::iterator, Hash> index_;
};
