/*
 * Builds field schemas and implements the single field and the keyed field bag. A field serializes
 * to a two-item list of its code and its value. Deserializing keeps only that code and value and
 * takes the name back from a schema by matching the code. The bag wraps a KeyedCollection and
 * replaces its lookup error with the field-specific one. AddMissingFields fills a bag from a
 * schema.
 */
#include "level_data/fields.h"

namespace quelbrin {

FieldSchema MakeSchema(const std::vector<std::string>& names) {
    FieldSchema schema;
    for (size_t i = 0; i < names.size(); ++i)
        schema.push_back({names[i], Variant(), static_cast<int16_t>(i + 1)});
    return schema;
}

void cField::SetValue(const Variant& p_varValue) {
    // The check runs before the assignment, so a refused object leaves the old value in place.
    if (p_varValue.IsObject())
        throw GameError(kErrFieldObjectValue, "Property Let Value", "Objects cannot be assigned to fields.");
    m_varValue = p_varValue;
}

Variant cField::Serialize() const {
    Variant list = Variant::List(2);
    list.At(1) = Variant::Integer(m_intFieldCode);
    list.At(2) = m_varValue;
    return list;
}

bool cField::DeSerialize(const Variant& p_varStream, const FieldSchema* p_varArray) {
    // The code and the value are always taken from the stream. A code that matches no schema row
    // keeps the current name, so the only failure path is an exception raised while reading the
    // stream.
    const int16_t code = p_varStream.At(1).ToInteger();
    if (p_varArray) {
        for (const FieldDef& row : *p_varArray)
            if (row.FieldCode == code) {
                m_strName = row.Name;
                break;
            }
    }
    m_intFieldCode = code;
    m_varValue = p_varStream.At(2);
    return true;
}

void cFields::Add(std::shared_ptr<cField> p_objField, const std::string& p_strKey) {
    // The error message reads the field's code, so p_objField must not be null even when the key
    // is empty.
    if (p_strKey.empty())
        throw GameError(kErrFieldMissingKey, "Add",
                        "Field with FieldCode: " + std::to_string(p_objField->FieldCode()) +
                            " is missing it's key. This field will not be added to the Fields collection.");
    m_col.Add(std::move(p_objField), p_strKey);
}

std::shared_ptr<cField> cFields::Item(const Variant& p_VarKey) const {
    try {
        return m_col.Item(p_VarKey);
    } catch (const GameError&) {
        std::string keyText;
        // Converting the key has its own try, so a key that cannot be shown as text still raises
        // the not-found error, with an empty name.
        try {
            keyText = p_VarKey.ToText();
        } catch (const GameError&) {
        }
        throw GameError(kErrFieldNotFound, "Item", keyText + " is not found in the Fields Collection");
    }
}

void cFields::Remove(const Variant& p_VarKey) { m_col.Remove(p_VarKey); }

int32_t cFields::SerializedCount() const {
    int32_t n = 0;
    for (const auto& e : m_col)
        if (!e.item->Temporary()) ++n;
    return n;
}

void AddMissingFields(cFields& p_objFields, const FieldSchema& p_varArray) {
    for (const FieldDef& row : p_varArray) {
        try {
            // Fields that already exist keep their current values. A row with an empty default
            // leaves the new field's value at its default-constructed Variant.
            if (p_objFields.Contains(row.Name)) continue;
            auto field = std::make_shared<cField>();
            field->SetName(row.Name);
            field->SetFieldCode(row.FieldCode);
            if (!row.Default.IsEmpty()) field->SetValue(row.Default);
            p_objFields.Add(field, row.Name);
        } catch (const GameError&) {
            // a row that cannot be added is skipped
        }
    }
}

}  // namespace quelbrin
