#pragma once
// The Modern levels as a tree of objects: levels with their bombers (each with the colours of the bombs
// it drops), pegs, shields and splitters. Every object keeps its properties in a field bag built from
// its class's schema and turns itself into a stream and back.
#include <cstdint>
#include <memory>
#include <string>

#include "level_data/fields.h"
#include "level_data/keyed_collection.h"
#include "level_data/variant.h"

namespace quelbrin {

// A new identifier in registry form: "{" 8 "-" 4 "-" 4 "-" 4 "-" 12 "}" upper-case hex digits.
std::string CreateGUID();

// Schemas: row number = FieldCode, no defaults.
const FieldSchema& LevelSchema();     // 18 fields
const FieldSchema& BomberSchema();    // 16 fields
const FieldSchema& ColorSchema();     // 11 fields
const FieldSchema& PegSchema();       // 4 fields
const FieldSchema& ShieldSchema();    // 6 fields
const FieldSchema& SplitterSchema();  // 3 fields

// What every item of the tree shares: a schema and a field bag.
class cLevelItem {
public:
    explicit cLevelItem(const FieldSchema& schema) : m_varFieldDefs(schema), m_objFields(std::make_shared<cFields>()) {}
    virtual ~cLevelItem() = default;

    cFields& Fields() { return *m_objFields; }
    const cFields& Fields() const { return *m_objFields; }
    const FieldSchema& FieldDefs() const { return m_varFieldDefs; }

    // A new bag with one empty field per schema row (and, for levels and bombers, empty children).
    virtual void Init();
    virtual Variant Serialize() const;
    virtual bool DeSerialize(const Variant& p_varStream);

    // The UniqueID field's value as text.
    std::string UniqueID() const;

protected:
    // Fields at indexes first..first+count-1 of the stream, added to a new bag, then the missing ones.
    void DeSerializeFields(const Variant& p_varStream, int32_t first, int32_t count);
    void SerializeFields(Variant& list, int32_t first) const;

    const FieldSchema& m_varFieldDefs;
    std::shared_ptr<cFields> m_objFields;
};

// An ordered collection of items keyed by their UniqueID, without regard to case.
template <class T>
class cLevelItems {
public:
    void Init() {}
    // A new item, Init'ed, with UniqueID = key (a new GUID when no key is given).
    std::shared_ptr<T> Add();
    std::shared_ptr<T> Add(const std::string& p_varID);
    // A numeric key is a position from 1, any other a UniqueID; the collection's error when missing.
    std::shared_ptr<T> Item(const Variant& key) const { return m_col.Item(key); }
    std::shared_ptr<T> Item(const std::string& key) const { return m_col.Item(Variant::String(key)); }
    std::shared_ptr<T> Item(const char* key) const { return m_col.Item(Variant::String(key)); }
    std::shared_ptr<T> Item(int position) const { return m_col.Item(Variant::Long(position)); }
    void Remove(const Variant& key) { m_col.Remove(key); }
    int32_t Count() const { return m_col.Count(); }
    // Rebuilds the collection from the items at indexes lbound..ubound of the parent's stream. Items
    // are added one by one; an error ends the load with the items before it kept.
    void DeSerialize(const Variant& theStream, int32_t theLbound, int32_t theUbound);

    auto begin() const { return m_col.begin(); }
    auto end() const { return m_col.end(); }

private:
    void AddItem(std::shared_ptr<T> item, const std::string& key);
    KeyedCollection<T> m_col;
};

class cColor : public cLevelItem {
public:
    cColor() : cLevelItem(ColorSchema()) {}
};
class cPeg : public cLevelItem {
public:
    cPeg() : cLevelItem(PegSchema()) {}
};
class cShield : public cLevelItem {
public:
    cShield() : cLevelItem(ShieldSchema()) {}
};
class cSplitter : public cLevelItem {
public:
    cSplitter() : cLevelItem(SplitterSchema()) {}
};

using cColors = cLevelItems<cColor>;
using cPegs = cLevelItems<cPeg>;
using cShields = cLevelItems<cShield>;
using cSplitters = cLevelItems<cSplitter>;

class cBomber : public cLevelItem {
public:
    cBomber();
    cColors& Colors() { return *m_colColors; }
    const cColors& Colors() const { return *m_colColors; }

    void Init() override;
    // (F, C, fields at 3..F+2, colours at F+3..F+C+2)
    Variant Serialize() const override;
    bool DeSerialize(const Variant& p_varStream) override;

private:
    std::shared_ptr<cColors> m_colColors;
};
using cBombers = cLevelItems<cBomber>;

class cLevel : public cLevelItem {
public:
    cLevel();
    cBombers& Bombers() { return *m_colBombers; }
    const cBombers& Bombers() const { return *m_colBombers; }
    cSplitters& Splitters() { return *m_colSplitters; }
    const cSplitters& Splitters() const { return *m_colSplitters; }
    cPegs& Pegs() { return *m_colPegs; }
    const cPegs& Pegs() const { return *m_colPegs; }
    cShields& Shields() { return *m_colShields; }
    const cShields& Shields() const { return *m_colShields; }

    void Init() override;
    // (F, B, S, P, H, fields at 6..F+5, then bombers, splitters, pegs, shields)
    Variant Serialize() const override;
    bool DeSerialize(const Variant& p_varStream) override;

private:
    std::shared_ptr<cBombers> m_colBombers;
    std::shared_ptr<cSplitters> m_colSplitters;
    std::shared_ptr<cPegs> m_colPegs;
    std::shared_ptr<cShields> m_colShields;
};
using cLevels = cLevelItems<cLevel>;

// ---- template members ----

template <class T>
void cLevelItems<T>::AddItem(std::shared_ptr<T> item, const std::string& key) {
    if (key.empty()) RaiseMissingKey();
    m_col.Add(std::move(item), key);
}

template <class T>
std::shared_ptr<T> cLevelItems<T>::Add() {
    return Add(CreateGUID());
}

template <class T>
std::shared_ptr<T> cLevelItems<T>::Add(const std::string& p_varID) {
    auto item = std::make_shared<T>();
    item->Init();
    item->Fields().Item("UniqueID")->SetValue(Variant::String(p_varID));
    AddItem(item, p_varID);
    return item;
}

template <class T>
void cLevelItems<T>::DeSerialize(const Variant& theStream, int32_t theLbound, int32_t theUbound) {
    m_col.Clear();
    for (int32_t i = theLbound; i <= theUbound; ++i) {
        auto item = std::make_shared<T>();
        item->Init();
        item->DeSerialize(theStream.At(i));
        AddItem(item, item->UniqueID());
    }
}

}  // namespace quelbrin
