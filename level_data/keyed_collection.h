#pragma once
// An ordered collection of shared items under text keys compared without regard to case.
// The items keep the order in which they were added; a key keeps the spelling it was added with.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "level_data/text_codepage.h"
#include "level_data/variant.h"
#include "core/conventions.h"

namespace quelbrin {

// Errors the collections raise themselves.
inline constexpr int32_t kErrInvalidCall = 5;      // no item under that key
inline constexpr int32_t kErrDuplicateKey = 457;   // the key is already there

[[noreturn]] inline void RaiseDuplicateKey() {
    throw GameError(kErrDuplicateKey, "Collection",
                    "This key is already associated with an element of this collection");
}
[[noreturn]] inline void RaiseMissingKey() {
    throw GameError(kErrInvalidCall, "Collection", "Invalid procedure call or argument");
}
[[noreturn]] inline void RaiseBadPosition() {
    throw GameError(kErrSubscript, "Collection", "Subscript out of range");
}

// A key that is a number, or a text that reads as a number, is a position counted from 1,
// converted to a 16-bit integer (raises overflow when it does not fit). Otherwise nothing.
inline std::optional<int16_t> KeyAsPosition(const Variant& key) {
    if (key.IsNumber() || (key.Type() == VarType::String && TextIsNumeric(key.RawString())))
        return key.ToInteger();
    return std::nullopt;
}

template <class T>
class KeyedCollection {
public:
    struct Entry {
        std::string key;
        std::shared_ptr<T> item;
    };

    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    bool Contains(const std::string& key) const { return index_.count(FoldCase(key)) != 0; }

    // Adds at the end; raises the duplicate-key error when the key is taken (nothing changes then).
    void Add(std::shared_ptr<T> item, const std::string& key) {
        std::string folded = FoldCase(key);
        if (index_.count(folded)) RaiseDuplicateKey();
        index_.emplace(std::move(folded), item);
        entries_.push_back({key, std::move(item)});
    }

    // The item under a key, or null.
    std::shared_ptr<T> Find(const std::string& key) const {
        const auto it = index_.find(FoldCase(key));
        return it == index_.end() ? nullptr : it->second;
    }

    // Position counted from 1; raises "Subscript out of range" outside 1..Count.
    const std::shared_ptr<T>& At(int32_t position) const {
        if (position < 1 || position > Count()) RaiseBadPosition();
        return entries_[static_cast<size_t>(position - 1)].item;
    }
    const std::string& KeyAt(int32_t position) const {
        if (position < 1 || position > Count()) RaiseBadPosition();
        return entries_[static_cast<size_t>(position - 1)].key;
    }

    // By position (a numeric key) or by key; raises the collection's errors when missing.
    std::shared_ptr<T> Item(const Variant& key) const {
        if (const auto pos = KeyAsPosition(key)) return At(*pos);
        auto item = Find(key.ToText());
        if (!item) RaiseMissingKey();
        return item;
    }

    void Remove(const Variant& key) {
        if (const auto pos = KeyAsPosition(key)) {
            RemoveAt(*pos);
            return;
        }
        const std::string folded = FoldCase(key.ToText());
        if (!index_.count(folded)) RaiseMissingKey();
        for (int32_t i = 1; i <= Count(); ++i)
            if (FoldCase(entries_[static_cast<size_t>(i - 1)].key) == folded) {
                RemoveAt(i);
                return;
            }
    }

    void RemoveAt(int32_t position) {
        if (position < 1 || position > Count()) RaiseBadPosition();
        const auto it = entries_.begin() + (position - 1);
        index_.erase(FoldCase(it->key));
        entries_.erase(it);
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::shared_ptr<T>> index_;
};

}  // namespace quelbrin
