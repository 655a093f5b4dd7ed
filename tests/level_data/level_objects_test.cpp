/*
 * Tests the level object model through its Variant stream form. Items are built with Init and
 * collection Add calls, turned into a nested 1-based Variant list by Serialize, and rebuilt by
 * DeSerialize into a fresh object. The tests reach into the stream with At, either to check where
 * each value sits or to damage one slot before reloading. Collections are checked for keys that
 * ignore case, for lookup by position, and for errors on duplicates, missing keys and misshapen
 * streams.
 */
#include "level_data/level_objects.h"

#include <gtest/gtest.h>

#include <regex>

namespace quelbrin {
namespace {

// Keeps the field names in stored order, so a comparison checks both which fields exist and their
// sequence.
std::vector<std::string> FieldNames(const cLevelItem& item) {
    std::vector<std::string> names;
    for (const auto& e : item.Fields()) names.push_back(e.item->Name());
    return names;
}

TEST(LevelObjects, APegStoredWithTwoFieldsLoadsWithFour) {
    // Slot 1 holds the field count, 2 here. Each later slot is a (code, value) pair: code 1
    // carries the UniqueID and code 2 a location value. Init runs first and sets up the full field
    // list, so the two fields absent from the stream stay present but empty after loading.
    Variant stream = Variant::List(3);
    stream.At(1) = Variant::Integer(2);
    stream.At(2) = Variant::List(2);
    stream.At(2).At(1) = Variant::Integer(1);
    stream.At(2).At(2) = Variant::String("P1");
    stream.At(3) = Variant::List(2);
    stream.At(3).At(1) = Variant::Integer(2);
    stream.At(3).At(2) = Variant::Single(100);
    cPeg peg;
    peg.Init();
    peg.DeSerialize(stream);
    EXPECT_EQ(FieldNames(peg), (std::vector<std::string>{"UniqueID", "LocationX", "LocationY", "Style"}));
    EXPECT_TRUE(peg.Fields().Item("Style")->Value().IsEmpty());
    EXPECT_EQ(peg.UniqueID(), "P1");

    // A peg that was never initialised must rebuild from a fresh peg's stream into the same field
    // list and the same stream.
    cPeg fresh;
    fresh.Init();
    cPeg again;
    again.DeSerialize(fresh.Serialize());
    EXPECT_EQ(FieldNames(again), FieldNames(fresh));
    EXPECT_EQ(again.Serialize(), fresh.Serialize());
}

TEST(LevelObjects, LevelStreamLayout) {
    cLevel level;
    level.Init();
    level.Bombers().Add("B1")->Colors().Add("C1");
    level.Bombers().Add("B2");
    for (const char* id : {"P1", "P2", "P3"}) level.Pegs().Add(id);
    level.Shields().Add("H1");
    const Variant s = level.Serialize();
    // The 29 slots are five counts (18 fields, 2 bombers, 0 splitters, 3 pegs, 1 shield), then the
    // 18 level field pairs at 6 to 23, then one list per child at 24 to 29, in bomber, splitter,
    // peg, shield order.
    ASSERT_EQ(s.UBound(), 29);
    EXPECT_EQ(s.At(1), Variant::Integer(18));
    EXPECT_EQ(s.At(2), Variant::Integer(2));
    EXPECT_EQ(s.At(3), Variant::Integer(0));
    EXPECT_EQ(s.At(4), Variant::Integer(3));
    EXPECT_EQ(s.At(5), Variant::Integer(1));
    EXPECT_EQ(s.At(6).At(1), Variant::Integer(1));    // LevelNumber
    EXPECT_EQ(s.At(23).At(1), Variant::Integer(18));  // BomberOffset
    // A bomber's list holds its field count and colour count, then 16 field pairs, then one list
    // per colour. That gives 16 + 1 + 2 = 19, so the colour sits at 19 and carries a count slot
    // plus 11 field pairs.
    EXPECT_EQ(s.At(24).UBound(), 16 + 1 + 2);         // bomber B1: 16 fields, 1 colour
    EXPECT_EQ(s.At(24).At(19).UBound(), 11 + 1);      // its colour
    // Pegs start at 26, after the two bombers. In each child, slot 2 is the UniqueID pair and that
    // pair's element 2 is the text.
    EXPECT_EQ(s.At(26).At(2).At(2), Variant::String("P1"));
    EXPECT_EQ(s.At(29).At(2).At(2), Variant::String("H1"));

    cLevel back;
    back.DeSerialize(s);
    EXPECT_EQ(back.Serialize(), s);
    // Lookup by key ignores case, so "b1" finds the bomber added as "B1".
    EXPECT_EQ(back.Bombers().Item("b1")->Colors().Count(), 1);
    EXPECT_EQ(back.Pegs().Item(2)->UniqueID(), "P2");
}

TEST(LevelObjects, AnUnknownColourFieldStopsTheLoad) {
    cLevel level;
    level.Init();
    // Checking only the error number shows that the load stopped at this field code and not at
    // some other check.
    level.Bombers().Add("B1")->Colors().Add("C1");
    Variant s = level.Serialize();
    s.At(24).At(19).At(2).At(1) = Variant::Integer(12);  // the colour's first field gets code 12
    cLevel back;
    try {
        back.DeSerialize(s);
        FAIL() << "no error";
    } catch (const GameError& e) {
        EXPECT_EQ(e.Number(), static_cast<int32_t>(0x80040BB9u));
    }
}

TEST(LevelObjects, CollectionsKeyByUniqueID) {
    cLevels levels;
    auto a = levels.Add();
    const std::string id = a->UniqueID();
    // The generated identifier is an uppercase GUID in braces.
    EXPECT_TRUE(std::regex_match(id, std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})")))
        << id;
    EXPECT_EQ(levels.Item(id), a);
    EXPECT_NE(levels.Add()->UniqueID(), id);
    auto named = levels.Add("Level2");
    EXPECT_EQ(levels.Item(3), named);  // a position, not a level number
    // Keys clash regardless of case, so "LEVEL2" is refused after "Level2" and the count stays at
    // 3.
    EXPECT_THROW(levels.Add("LEVEL2"), GameError);
    EXPECT_EQ(levels.Count(), 3);
    EXPECT_THROW(levels.Item("nothing"), GameError);
    EXPECT_THROW(levels.Item(4), GameError);

    // Two stored items with one identifier stop the rebuild; the first is kept.
    cLevel level;
    level.Init();
    level.Pegs().Add("P1");
    level.Pegs().Add("P2");
    Variant s = level.Serialize();
    // With no bombers or splitters, the pegs sit at 24 and 25. Giving the second one "p1" makes it
    // clash with the first.
    s.At(25).At(2).At(2) = Variant::String("p1");
    cLevel back;
    EXPECT_THROW(back.DeSerialize(s), GameError);
    // The first peg was already added when the clash raised, and it stays in the collection.
    EXPECT_EQ(back.Pegs().Count(), 1);
}

TEST(LevelObjects, MisshapenStreamsRaiseErrors) {
    cLevel level;
    level.Init();
    Variant s = level.Serialize();
    const auto raises = [](const Variant& stream) {
        cLevel l;
        try {
            l.DeSerialize(stream);
        } catch (const GameError&) {
            return true;
        }
        return false;
    };
    // A bare integer is not a list at all.
    EXPECT_TRUE(raises(Variant::Integer(1)));
    Variant tooMany = s;
    tooMany.At(2) = Variant::Integer(3);  // bombers that are not there
    EXPECT_TRUE(raises(tooMany));
    Variant negative = s;
    // A negative count is refused, and so is a count given as text that is not a number.
    negative.At(1) = Variant::Integer(-1);
    EXPECT_TRUE(raises(negative));
    Variant text = s;
    text.At(1) = Variant::String("many");
    EXPECT_TRUE(raises(text));
    // The untouched stream loads, so each failure above comes from its single change.
    EXPECT_FALSE(raises(s));
}

}  // namespace
}  // namespace quelbrin
