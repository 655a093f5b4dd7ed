/*
 * Builds the schemas of the level tree and gives each object its stream form: a list whose first
 * slots hold counts, followed by the object's fields, followed by each child's own list in a fixed
 * order. cLevelItem handles the field part for every class. cBomber and cLevel append their child
 * collections after the fields and rebuild them through cLevelItems::DeSerialize, which adds each
 * child under its UniqueID. Serialize and DeSerialize have to keep the same slot layout.
 * CreateGUID supplies the UniqueID for items added without a key.
 */
#include "level_data/level_objects.h"

#include <cstdio>
#include <random>

namespace quelbrin {

std::string CreateGUID() {
    // std::random_device can throw when no source is available; the catch then returns an empty
    // string, which cLevelItems::AddItem refuses as a key.
    try {
        std::random_device device;
        uint8_t b[16];
        // Each draw fills four bytes, low byte first, so four draws cover all 16.
        for (int i = 0; i < 16; i += 4) {
            const uint32_t r = device();
            for (int k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(r >> (8 * k));
        }
        b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // a random identifier, version 4
        // The top two bits 10 mark the standard variant of the layout.
        b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
        // 38 characters plus the terminator fit in 40.
        char text[40];
        std::snprintf(text, sizeof text,
                      "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0], b[1], b[2],
                      b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
        return text;
    } catch (const std::exception&) {
        return {};
    }
}

const FieldSchema& LevelSchema() {
    // Row order sets each FieldCode, so inserting a row renumbers every later one and changes how
    // stored files read back.
    static const FieldSchema schema = MakeSchema(
        {"LevelNumber", "BackGround", "BackGroundInsert", "Orientation", "Mirrored", "Paddles", "Description",
         "Instructions", "UniqueID", "Music", "City", "BonusLevel", "TransitionEffect", "EnvEffect",
         "EnvEffectMoving", "DemoText", "PaddleStyle", "BomberOffset"});
    return schema;
}

const FieldSchema& BomberSchema() {
    static const FieldSchema schema =
        MakeSchema({"UniqueID", "LocationX", "LocationY", "Moving", "XMin", "XMax", "YMin", "YMax", "DropSpeed",
                    "YSpeed", "Hits", "HitCount", "Score", "DropInterval", "MaxActive", "Style"});
    return schema;
}

const FieldSchema& ColorSchema() {
    static const FieldSchema schema = MakeSchema({"UniqueID", "Color", "Number", "VelocityXMin", "VelocityYMin",
                                                  "Active", "Reverse", "Combo", "VelocityXMax", "VelocityYMax",
                                                  "Score"});
    return schema;
}

const FieldSchema& PegSchema() {
    static const FieldSchema schema = MakeSchema({"UniqueID", "LocationX", "LocationY", "Style"});
    return schema;
}

const FieldSchema& ShieldSchema() {
    static const FieldSchema schema = MakeSchema({"UniqueID", "LocationX", "LocationY", "Hits", "HitCount", "Score"});
    return schema;
}

const FieldSchema& SplitterSchema() {
    static const FieldSchema schema = MakeSchema({"UniqueID", "LocationX", "LocationY"});
    return schema;
}

// ---- cLevelItem ----

void cLevelItem::Init() {
    // One field per schema row, in schema order and keyed by the row's name, so on a fresh item
    // the bag positions match the FieldCodes.
    m_objFields = std::make_shared<cFields>();
    for (const FieldDef& row : m_varFieldDefs) {
        auto field = std::make_shared<cField>();
        field->SetName(row.Name);
        field->SetFieldCode(row.FieldCode);
        m_objFields->Add(field, row.Name);
    }
}

std::string cLevelItem::UniqueID() const { return m_objFields->Item("UniqueID")->Value().ToText(); }

void cLevelItem::SerializeFields(Variant& list, int32_t first) const {
    // The bag is written in its own order, which after DeSerializeFields is stream order followed
    // by any fields added afterwards.
    for (int32_t i = 1; i <= m_objFields->Count(); ++i) list.At(first + i - 1) = m_objFields->Item(i)->Serialize();
}

void cLevelItem::DeSerializeFields(const Variant& p_varStream, int32_t first, int32_t count) {
    m_objFields = std::make_shared<cFields>();
    // count slots are read starting at first: first 3 and count 4 read slots 3..6.
    for (int32_t i = first; i < first + count; ++i) {
        auto field = std::make_shared<cField>();
        field->DeSerialize(p_varStream.At(i), &m_varFieldDefs);
        m_objFields->Add(field, field->Name());  // an unknown code leaves the name empty: the load stops
    }
    AddMissingFields(*m_objFields, m_varFieldDefs);
}

Variant cLevelItem::Serialize() const {
    const int16_t f = Variant::Long(m_objFields->Count()).ToInteger();
    // One count slot plus one per field: 5 fields give a list of 6, with the fields at 2..6.
    Variant list = Variant::List(f + 1);
    list.At(1) = Variant::Integer(f);
    SerializeFields(list, 2);
    return list;
}

namespace {
// A count from the stream: an Integer that cannot be negative.
int32_t StreamCount(const Variant& stream, int32_t index) {
    const int16_t n = stream.At(index).ToInteger();
    // A negative count is refused here, before it can shrink the index ranges the callers compute
    // from it.
    if (n < 0) throw GameError(kErrSubscript, "DeSerialize", "Subscript out of range");
    return n;
}
}  // namespace

bool cLevelItem::DeSerialize(const Variant& p_varStream) {
    const int32_t f = StreamCount(p_varStream, 1);
    DeSerializeFields(p_varStream, 2, f);
    return true;
}

// ---- cBomber ----

cBomber::cBomber() : cLevelItem(BomberSchema()), m_colColors(std::make_shared<cColors>()) {}

void cBomber::Init() {
    // The base rebuilds the bag from the bomber's schema, which is held since construction; the
    // colours are then replaced by an empty collection.
    cLevelItem::Init();
    m_colColors = std::make_shared<cColors>();
}

Variant cBomber::Serialize() const {
    const int16_t f = Variant::Long(m_objFields->Count()).ToInteger();
    const int16_t c = Variant::Long(m_colColors->Count()).ToInteger();
    // Two count slots: 16 fields and 2 colours give 20 slots, with fields at 3..18 and colours at
    // 19 and 20.
    Variant list = Variant::List(f + c + 2);
    list.At(1) = Variant::Integer(f);
    list.At(2) = Variant::Integer(c);
    SerializeFields(list, 3);
    for (int32_t i = 1; i <= c; ++i) list.At(f + 2 + i) = m_colColors->Item(i)->Serialize();
    return list;
}

bool cBomber::DeSerialize(const Variant& p_varStream) {
    const int32_t f = StreamCount(p_varStream, 1);
    const int32_t c = StreamCount(p_varStream, 2);
    DeSerializeFields(p_varStream, 3, f);
    m_colColors = std::make_shared<cColors>();
    // Colours start right after the fields, and the upper index f + c + 2 is the last slot
    // Serialize writes.
    m_colColors->DeSerialize(p_varStream, f + 3, f + c + 2);
    return true;
}

// ---- cLevel ----

cLevel::cLevel()
    : cLevelItem(LevelSchema()),
      m_colBombers(std::make_shared<cBombers>()),
      m_colSplitters(std::make_shared<cSplitters>()),
      m_colPegs(std::make_shared<cPegs>()),
      m_colShields(std::make_shared<cShields>()) {}

void cLevel::Init() {
    cLevelItem::Init();
    m_colSplitters = std::make_shared<cSplitters>();
    m_colBombers = std::make_shared<cBombers>();
    m_colPegs = std::make_shared<cPegs>();
    m_colShields = std::make_shared<cShields>();
}

Variant cLevel::Serialize() const {
    const int16_t f = Variant::Long(m_objFields->Count()).ToInteger();
    const int16_t b = Variant::Long(m_colBombers->Count()).ToInteger();
    const int16_t s = Variant::Long(m_colSplitters->Count()).ToInteger();
    const int16_t p = Variant::Long(m_colPegs->Count()).ToInteger();
    const int16_t h = Variant::Long(m_colShields->Count()).ToInteger();
    // Five count slots: 18 fields, 1 bomber, 0 splitters, 2 pegs and 0 shields give 26 slots.
    Variant list = Variant::List(f + b + s + p + h + 5);
    list.At(1) = Variant::Integer(f);
    list.At(2) = Variant::Integer(b);
    list.At(3) = Variant::Integer(s);
    list.At(4) = Variant::Integer(p);
    list.At(5) = Variant::Integer(h);
    SerializeFields(list, 6);
    // Children follow the fields in the order bombers, splitters, pegs, shields, the same order
    // DeSerialize reads them back.
    int32_t next = f + 6;
    for (int32_t i = 1; i <= b; ++i) list.At(next++) = m_colBombers->Item(i)->Serialize();
    for (int32_t i = 1; i <= s; ++i) list.At(next++) = m_colSplitters->Item(i)->Serialize();
    for (int32_t i = 1; i <= p; ++i) list.At(next++) = m_colPegs->Item(i)->Serialize();
    for (int32_t i = 1; i <= h; ++i) list.At(next++) = m_colShields->Item(i)->Serialize();
    return list;
}

bool cLevel::DeSerialize(const Variant& p_varStream) {
    const int32_t f = StreamCount(p_varStream, 1);
    const int32_t b = StreamCount(p_varStream, 2);
    const int32_t s = StreamCount(p_varStream, 3);
    const int32_t p = StreamCount(p_varStream, 4);
    const int32_t h = StreamCount(p_varStream, 5);
    DeSerializeFields(p_varStream, 6, f);
    // first steps past each block in turn; an empty block gives an upper index of first - 1, so
    // its loop adds nothing.
    int32_t first = f + 6;
    m_colBombers = std::make_shared<cBombers>();
    m_colBombers->DeSerialize(p_varStream, first, first + b - 1);
    first += b;
    m_colSplitters = std::make_shared<cSplitters>();
    m_colSplitters->DeSerialize(p_varStream, first, first + s - 1);
    first += s;
    m_colPegs = std::make_shared<cPegs>();
    m_colPegs->DeSerialize(p_varStream, first, first + p - 1);
    first += p;
    m_colShields = std::make_shared<cShields>();
    m_colShields->DeSerialize(p_varStream, first, first + h - 1);
    return true;
}

}  // namespace quelbrin
