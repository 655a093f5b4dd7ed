#pragma once
// An ordered collection of sprites keyed by text (compared without regard to case), with positions
// counted from 1. Sprites are usually keyed by their index in decimal followed by "K".
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "presentation/sprite.h"

namespace quelbrin {

class SpriteCollection {
public:
    using Item = std::shared_ptr<cSprite>;

    size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    // Adds at the end; false (and nothing added) when the key is already used.
    bool Add(Item sprite, const std::string& key) {
        if (Find(key) != items_.end()) return false;
        items_.emplace_back(key, std::move(sprite));
        return true;
    }
    bool Add(Item sprite) { return Add(sprite, SpriteKey(sprite->Index)); }
    // Position counted from 1; null when out of range.
    cSprite* Item1(size_t position) const {
        return position >= 1 && position <= items_.size() ? items_[position - 1].second.get() : nullptr;
    }
    // The shared sprite at a position counted from 1; null when out of range.
    Item ItemAt(size_t position) const {
        return position >= 1 && position <= items_.size() ? items_[position - 1].second : nullptr;
    }
    // Removes this very sprite; false when it is not in the collection.
    bool RemoveSprite(const cSprite* sprite) {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& kv) { return kv.second.get() == sprite; });
        if (it == items_.end()) return false;
        items_.erase(it);
        return true;
    }
    cSprite* Get(const std::string& key) const {
        auto it = Find(key);
        return it == items_.end() ? nullptr : it->second.get();
    }
    bool Contains(const std::string& key) const { return Find(key) != items_.end(); }
    bool Remove(const std::string& key) {
        auto it = Find(key);
        if (it == items_.end()) return false;
        items_.erase(it);
        return true;
    }
    void RemoveAt(size_t position) {
        if (position >= 1 && position <= items_.size()) items_.erase(items_.begin() + static_cast<long>(position - 1));
    }
    void Clear() { items_.clear(); }
    // Removes every sprite for which the predicate holds, keeping the order of the rest.
    template <class Pred>
    void RemoveIf(Pred pred) {
        items_.erase(std::remove_if(items_.begin(), items_.end(), [&](auto& kv) { return pred(*kv.second); }),
                     items_.end());
    }

    // The sprites in order, held while the caller removes some of them from the collection.
    std::vector<Item> Items() const {
        std::vector<Item> v;
        v.reserve(items_.size());
        for (const auto& kv : items_) v.push_back(kv.second);
        return v;
    }

    // Iteration over the sprites in order.
    struct Iterator {
        std::vector<std::pair<std::string, Item>>::const_iterator it;
        cSprite& operator*() const { return *it->second; }
        cSprite* operator->() const { return it->second.get(); }
        Iterator& operator++() { ++it; return *this; }
        bool operator!=(const Iterator& o) const { return it != o.it; }
    };
    Iterator begin() const { return {items_.begin()}; }
    Iterator end() const { return {items_.end()}; }

private:
    static bool SameKey(const std::string& a, const std::string& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }
    std::vector<std::pair<std::string, Item>>::const_iterator Find(const std::string& key) const {
        return std::find_if(items_.begin(), items_.end(), [&](const auto& kv) { return SameKey(kv.first, key); });
    }
    std::vector<std::pair<std::string, Item>> items_;
};

}  // namespace quelbrin
