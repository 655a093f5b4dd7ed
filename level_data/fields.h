#pragma once
// Field bags: every object of the level data keeps its properties as named Variant values.
// In a file a field is only its code and its value; the name comes back from the owner's schema.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "level_data/keyed_collection.h"
#include "level_data/variant.h"

namespace quelbrin {

// The three errors the field bag raises itself.
inline constexpr int32_t kErrFieldObjectValue = kObjectErrorBase + 3000;  // 0x80040BB8
inline constexpr int32_t kErrFieldMissingKey = kObjectErrorBase + 3001;   // 0x80040BB9
inline constexpr int32_t kErrFieldNotFound = kObjectErrorBase + 3002;     // 0x80040BBA

// One row of a class's field schema: name, default value (empty when none) and code.
struct FieldDef {
    std::string Name;
    Variant Default;
    int16_t FieldCode = 0;
};
using FieldSchema = std::vector<FieldDef>;

// A schema whose row i (from 1) is named names[i-1], has code i and no default.
FieldSchema MakeSchema(const std::vector<std::string>& names);

class cField {
public:
    const std::string& Name() const { return m_strName; }
    void SetName(std::string p_strName) { m_strName = std::move(p_strName); }
    const Variant& Value() const { return m_varValue; }
    // Stores a copy; an object is refused (0x80040BB8) and the old value kept.
    void SetValue(const Variant& p_varValue);
    int16_t FieldCode() const { return m_intFieldCode; }
    void SetFieldCode(int16_t p_intFieldCode) { m_intFieldCode = p_intFieldCode; }
    bool Temporary() const { return m_blnTemporary; }
    void SetTemporary(bool p_blnTemporary) { m_blnTemporary = p_blnTemporary; }

    // Descriptive properties: carried, never stored, never used by the game.
    bool Hidden = false;
    int16_t Group = 0;
    int16_t DataType = 0;
    int16_t ControlIdx = 0;
    std::string FieldCaption;
    std::string Format;

    // The list (FieldCode as Integer, Value).
    Variant Serialize() const;
    // Rebuilds the field from such a list; with a schema, the name is that of the first row whose code
    // matches (unchanged when none does). Errors in the stream are raised to the caller.
    bool DeSerialize(const Variant& p_varStream, const FieldSchema* p_varArray = nullptr);

private:
    std::string m_strName;
    Variant m_varValue;
    int16_t m_intFieldCode = 0;
    bool m_blnTemporary = false;
};

class cFields {
public:
    // Adds under the key (the field's name); an empty key raises 0x80040BB9, a key already there the
    // collection's duplicate-key error.
    void Add(std::shared_ptr<cField> p_objField, const std::string& p_strKey);
    // A numeric key is a position from 1, anything else a name; failure raises 0x80040BBA.
    std::shared_ptr<cField> Item(const Variant& p_VarKey) const;
    std::shared_ptr<cField> Item(const std::string& p_strName) const { return Item(Variant::String(p_strName)); }
    std::shared_ptr<cField> Item(const char* p_strName) const { return Item(Variant::String(p_strName)); }
    std::shared_ptr<cField> Item(int p_intPosition) const { return Item(Variant::Long(p_intPosition)); }
    void Remove(const Variant& p_VarKey);
    // True when a field of that name is in the bag.
    bool Contains(const std::string& p_strName) const { return m_col.Contains(p_strName); }
    int32_t Count() const { return m_col.Count(); }
    int32_t SerializedCount() const;

    auto begin() const { return m_col.begin(); }
    auto end() const { return m_col.end(); }

private:
    KeyedCollection<cField> m_col;
};

// Adds the schema's fields that the bag lacks, in schema order, with their defaults. Never fails.
void AddMissingFields(cFields& p_objFields, const FieldSchema& p_varArray);

}  // namespace quelbrin
