#pragma once
// The object container behind Json: members in insertion order (so records dump in declaration
// order) with a hash index once an object grows past a handful of members, so reading an object
// of n members costs O(n) rather than the O(n^2) of a plain ordered vector. The index holds
// positions, not pointers, so it survives the vector growing; its hash is keyed per process, so a
// hostile answer cannot line up colliding member names.
//
// The interface is what nlohmann::basic_json asks of its object type (the same as its own
// ordered_map): emplace keeps the first position of a key, operator[] inserts, erase shifts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Keyed hash of a member name (SipHash-1-3, key drawn once per process).
uint64_t JsonKeyHash(std::string_view key);

template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class JsonObjectMap {
    using Container = std::vector<std::pair<const Key, T>, Allocator>;
    template <class K>
    using IfKey = std::enable_if_t<std::is_convertible_v<const K&, std::string_view>, int>;

public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = typename Container::value_type;
    using allocator_type = Allocator;
    using size_type = typename Container::size_type;
    using difference_type = typename Container::difference_type;
    using reference = typename Container::reference;
    using const_reference = typename Container::const_reference;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using key_compare = std::equal_to<>;

    // Below this many members a scan beats hashing.
    static constexpr size_type kIndexFrom = 16;

    JsonObjectMap() = default;
    explicit JsonObjectMap(const Allocator& alloc) : entries_(alloc) {}
    template <class It>
    JsonObjectMap(It first, It last, const Allocator& alloc = Allocator()) : entries_(alloc) {
        insert(first, last);
    }
    JsonObjectMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator()) : entries_(alloc) {
        insert(init.begin(), init.end());
    }
    JsonObjectMap(const JsonObjectMap&) = default;
    JsonObjectMap(JsonObjectMap&&) noexcept = default;
    // Keys are const, so a copy is built aside and moved in rather than assigned entry by entry.
    JsonObjectMap& operator=(const JsonObjectMap& other) {
        if (this != &other) *this = JsonObjectMap(other);
        return *this;
    }
    JsonObjectMap& operator=(JsonObjectMap&&) noexcept = default;

    iterator begin() noexcept { return entries_.begin(); }
    iterator end() noexcept { return entries_.end(); }
    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }
    const_iterator cbegin() const noexcept { return entries_.cbegin(); }
    const_iterator cend() const noexcept { return entries_.cend(); }
    size_type size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    size_type max_size() const noexcept { return std::min<size_type>(entries_.max_size(), UINT32_MAX - 1); }
    void clear() noexcept {
        entries_.clear();
        slots_.clear();
    }

    template <class K, IfKey<K> = 0>
    std::pair<iterator, bool> emplace(K&& key, T&& value) {
        uint32_t hash = 0;
        const size_type at = Find(key, hash);
        if (at != npos) return {begin() + static_cast<difference_type>(at), false};
        entries_.emplace_back(Key(std::forward<K>(key)), std::move(value));
        Indexed(hash);
        return {std::prev(end()), true};
    }
    std::pair<iterator, bool> insert(value_type&& v) { return emplace(v.first, std::move(v.second)); }
    std::pair<iterator, bool> insert(const value_type& v) {
        uint32_t hash = 0;
        const size_type at = Find(v.first, hash);
        if (at != npos) return {begin() + static_cast<difference_type>(at), false};
        entries_.push_back(v);
        Indexed(hash);
        return {std::prev(end()), true};
    }
    template <class It, class = std::enable_if_t<std::is_convertible_v<
                            typename std::iterator_traits<It>::iterator_category, std::input_iterator_tag>>>
    void insert(It first, It last) {
        for (; first != last; ++first) insert(*first);
    }

    template <class K, IfKey<K> = 0>
    T& operator[](K&& key) {
        return emplace(std::forward<K>(key), T{}).first->second;
    }
    template <class K, IfKey<K> = 0>
    const T& operator[](K&& key) const {
        return at(key);
    }
    template <class K, IfKey<K> = 0>
    T& at(const K& key) {
        const size_type i = IndexOf(key);
        if (i == npos) throw std::out_of_range("key not found");
        return entries_[i].second;
    }
    template <class K, IfKey<K> = 0>
    const T& at(const K& key) const {
        const size_type i = IndexOf(key);
        if (i == npos) throw std::out_of_range("key not found");
        return entries_[i].second;
    }

    template <class K, IfKey<K> = 0>
    iterator find(const K& key) {
        const size_type i = IndexOf(key);
        return i == npos ? end() : begin() + static_cast<difference_type>(i);
    }
    template <class K, IfKey<K> = 0>
    const_iterator find(const K& key) const {
        const size_type i = IndexOf(key);
        return i == npos ? end() : begin() + static_cast<difference_type>(i);
    }
    template <class K, IfKey<K> = 0>
    size_type count(const K& key) const {
        return IndexOf(key) == npos ? 0 : 1;
    }

    template <class K, IfKey<K> = 0>
    size_type erase(const K& key) {
        const size_type i = IndexOf(key);
        if (i == npos) return 0;
        erase(begin() + static_cast<difference_type>(i));
        return 1;
    }
    iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
    iterator erase(iterator first, iterator last) {
        const auto offset = std::distance(begin(), first);
        const auto removed = std::distance(first, last);
        if (removed == 0) return first;
        // Keys are const, so the tail is rebuilt in place rather than assigned.
        for (auto it = first; std::next(it, removed) != end(); ++it) {
            it->~value_type();
            new (&*it) value_type{std::move(*std::next(it, removed))};
        }
        entries_.resize(entries_.size() - static_cast<size_type>(removed));
        Reindex();
        return begin() + offset;
    }

    friend bool operator==(const JsonObjectMap& a, const JsonObjectMap& b) { return a.entries_ == b.entries_; }
    friend bool operator<(const JsonObjectMap& a, const JsonObjectMap& b) { return a.entries_ < b.entries_; }

private:
    static constexpr size_type npos = static_cast<size_type>(-1);

    static uint32_t HashOf(std::string_view key) { return static_cast<uint32_t>(JsonKeyHash(key) >> 32); }
    static uint64_t Slot(uint32_t hash, size_type i) { return (static_cast<uint64_t>(hash) << 32) | (i + 1); }

    size_type IndexOf(std::string_view key) const {
        uint32_t hash = 0;
        return Find(key, hash);
    }
    // Position of `key`, or npos; sets `hash` when the index is in use.
    size_type Find(std::string_view key, uint32_t& hash) const {
        if (slots_.empty()) {
            for (size_type i = 0; i < entries_.size(); ++i)
                if (std::string_view(entries_[i].first) == key) return i;
            return npos;
        }
        hash = HashOf(key);
        const size_t mask = slots_.size() - 1;
        for (size_t s = hash & mask;; s = (s + 1) & mask) {
            const uint64_t slot = slots_[s];
            if (slot == 0) return npos;
            const size_type i = static_cast<uint32_t>(slot) - 1;
            // The stored hash spares a visit to the entry (a cache miss) for every other key.
            if (static_cast<uint32_t>(slot >> 32) == hash && std::string_view(entries_[i].first) == key) return i;
        }
    }

    // Puts the new last entry (of hash `hash`, when indexed) in the index, keeping it at most
    // half full.
    void Indexed(uint32_t hash) {
        if (slots_.empty()) {
            if (entries_.size() >= kIndexFrom) Reindex();
            return;
        }
        if (entries_.size() * 2 > slots_.size()) Grow();
        Place(slots_, Slot(hash, entries_.size() - 1));
    }
    static void Place(std::vector<uint64_t>& slots, uint64_t slot) {
        const size_t mask = slots.size() - 1;
        size_t s = static_cast<uint32_t>(slot >> 32) & mask;
        while (slots[s] != 0) s = (s + 1) & mask;
        slots[s] = slot;
    }
    // Twice the slots, filled from the stored hashes.
    void Grow() {
        std::vector<uint64_t> bigger(slots_.size() * 2, 0);
        for (uint64_t slot : slots_)
            if (slot) Place(bigger, slot);
        slots_ = std::move(bigger);
    }
    void Reindex() {
        slots_.clear();
        if (entries_.size() < kIndexFrom) return;
        size_t capacity = 64;
        while (capacity < entries_.size() * 4) capacity *= 2;
        slots_.assign(capacity, 0);
        for (size_type i = 0; i < entries_.size(); ++i) Place(slots_, Slot(HashOf(entries_[i].first), i));
    }

    Container entries_;
    std::vector<uint64_t> slots_;  // hash << 32 | (entry position + 1); 0 is an empty slot
};
