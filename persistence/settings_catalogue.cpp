/*
 * Turns catalogue entries into store calls. A Setting's DefaultType builds the Variant a reader
 * falls back on, and its SavedAs type builds the Variant a writer stores. An empty Section stands
 * for the player section passed in.
 */
#include "persistence/settings_catalogue.h"

#include <cmath>

#include "persistence/settings_store.h"
#include "core/conventions.h"

namespace quelbrin::settings {

Variant DefaultValue(const Setting& s) {
    switch (s.DefaultType) {
        // Any non-zero DefaultNumber gives True.
        case VarType::Boolean: return Variant::Boolean(s.DefaultNumber != 0);
        case VarType::Integer: return Variant::Integer(static_cast<int16_t>(s.DefaultNumber));
        case VarType::Long: return Variant::Long(s.DefaultNumber);
        case VarType::String: return Variant::String(std::string(s.DefaultText));
        // VarType::Empty, and any type not listed, gives a default-constructed Variant. That is
        // what settings read without a default, such as kTest, pass to GetSetting.
        default: return Variant();
    }
}

Variant SavedValue(const Setting& s, double number) {
    switch (s.SavedAs) {
        case VarType::Boolean: return Variant::Boolean(number != 0);
        // Whole numbers go through Variant's own Double conversions, so rounding and range follow
        // Variant. For example, -1700.4 for kVolMusic becomes Long -1700.
        case VarType::Integer: return Variant::Integer(Variant::Double(number).ToInteger());
        case VarType::Long: return Variant::Long(Variant::Double(number).ToLong());
        default: return Variant::Double(number);
    }
}

std::string SectionOf(const Setting& s, std::string_view playerSection) {
    // With the default empty playerSection, a player setting goes to the section named by the
    // empty string.
    return std::string(s.Section.empty() ? playerSection : s.Section);
}

std::string Get(const cDataFileManager& store, const Setting& s, std::string_view playerSection) {
    return store.GetSetting(SectionOf(s, playerSection), std::string(s.Key), DefaultValue(s));
}

void Save(cDataFileManager& store, const Setting& s, double number, std::string_view playerSection) {
    store.SaveSetting(SectionOf(s, playerSection), std::string(s.Key), SavedValue(s, number));
}

bool ProbeWriteAccess(cDataFileManager& store) {
    // Save sets g_blnDataFileOK from its write, so the flag read right after reports this probe.
    // Inside an open Batch the write is deferred and the flag keeps its earlier value.
    Save(store, kTest, 1);
    return g_blnDataFileOK;
}

}  // namespace quelbrin::settings
