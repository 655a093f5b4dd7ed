/*
 * Tests cField and its case-insensitive collection cFields. A field holds a name, a numeric code,
 * a value and a temporary flag. The collection finds fields by name or position, reports errors as
 * GameError carrying a number and a text, and counts only non-temporary fields as serialized. A
 * field serializes to a list of code and value, and it gets its name back from a schema when it is
 * deserialized.
 */
#include "level_data/fields.h"

#include <gtest/gtest.h>

namespace quelbrin {
namespace {

std::shared_ptr<cField> NewField(const std::string& name, int16_t code, bool temporary = false) {
    auto f = std::make_shared<cField>();
    f->SetName(name);
    f->SetFieldCode(code);
    f->SetTemporary(temporary);
    return f;
}

// The error a call raises: number and description.
template <class F>
std::pair<int32_t, std::string> ErrorOf(F f) {
    // Runs f and returns the GameError's number and description, or {0, ""} when nothing is
    // thrown, so a missing error shows up as a mismatch.
    try {
        f();
    } catch (const GameError& e) {
        return {e.Number(), e.Description()};
    }
    return {0, ""};
}

class FieldBag : public ::testing::Test {
protected:
    void SetUp() override {
        const char* names[] = {"LevelNumber", "BackGround", "Orientation", "Music", "Paddles"};
        // Codes run 1 to 5, and i >= 3 marks Music and Paddles temporary, which is why
        // SerializedCount is 5 − 2 = 3.
        for (int i = 0; i < 5; ++i) bag.Add(NewField(names[i], static_cast<int16_t>(i + 1), i >= 3), names[i]);
    }
    cFields bag;
};

TEST_F(FieldBag, FindsByNameWithoutCaseAndByPosition) {
    EXPECT_EQ(bag.Item("LEVELNUMBER")->Name(), "LevelNumber");
    EXPECT_EQ(bag.Item("Background")->Name(), "BackGround");
    // A name made only of digits is read as a position, so "3" finds the third field.
    EXPECT_EQ(bag.Item("3")->Name(), "Orientation");
    EXPECT_EQ(bag.Item(3)->Name(), "Orientation");
    EXPECT_EQ(bag.Item(Variant::Double(2.5))->Name(), "BackGround");  // 2.5 rounds to 2
    // The bag hands out the field itself.
    bag.Item("Music")->SetValue(Variant::Integer(10));
    EXPECT_EQ(bag.Item(4)->Value(), Variant::Integer(10));
    EXPECT_EQ(bag.Count(), 5);
    EXPECT_EQ(bag.SerializedCount(), 3);
}

TEST_F(FieldBag, TheThreeErrorsOfTheBag) {
    const int32_t notFound = static_cast<int32_t>(0x80040BBAu);
    EXPECT_EQ(ErrorOf([&] { bag.Item(0); }),
              std::make_pair(notFound, std::string("0 is not found in the Fields Collection")));
    EXPECT_EQ(ErrorOf([&] { bag.Item(6); }).first, notFound);
    // 70000 counts as "not found" like 0 and 6, so large positions take the same error path.
    EXPECT_EQ(ErrorOf([&] { bag.Item(70000); }).first, notFound);  // too large for a position
    EXPECT_EQ(ErrorOf([&] { bag.Item("Mirrored"); }),
              std::make_pair(notFound, std::string("Mirrored is not found in the Fields Collection")));

    EXPECT_EQ(ErrorOf([&] { bag.Add(NewField("", 7), ""); }),
              std::make_pair(static_cast<int32_t>(0x80040BB9u),
                             std::string("Field with FieldCode: 7 is missing it's key. This field will not be "
                                         "added to the Fields collection.")));
    // The key comparison ignores case, so "MUSIC" clashes with "Music" and the count stays 5.
    EXPECT_EQ(ErrorOf([&] { bag.Add(NewField("MUSIC", 9), "MUSIC"); }).first, kErrDuplicateKey);
    EXPECT_EQ(bag.Count(), 5);

    auto music = bag.Item("Music");
    music->SetValue(Variant::Integer(4));
    // A refused assignment keeps the old value, 4.
    EXPECT_EQ(ErrorOf([&] { music->SetValue(Variant::Object()); }),
              std::make_pair(static_cast<int32_t>(0x80040BB8u), std::string("Objects cannot be assigned to fields.")));
    EXPECT_EQ(music->Value(), Variant::Integer(4));
    // Pins the hex error code to its signed decimal form, the form the log shows.
    EXPECT_EQ(static_cast<int32_t>(0x80040BB8u), -2147218504);
}

TEST(Field, SerialisesToCodeAndValueAndTakesItsNameFromTheSchema) {
    auto f = NewField("x", 2);
    f->SetValue(Variant::Integer(5));
    const Variant stream = f->Serialize();
    ASSERT_EQ(stream.UBound(), 2);
    EXPECT_EQ(stream.At(1), Variant::Integer(2));
    EXPECT_EQ(stream.At(2), Variant::Integer(5));

    const FieldSchema schema = MakeSchema({"LevelNumber", "BackGround"});
    cField back;
    // Code 2 selects the second schema name, "BackGround"; the field's own name "x" is not stored.
    EXPECT_TRUE(back.DeSerialize(stream, &schema));
    EXPECT_EQ(back.Name(), "BackGround");
    EXPECT_EQ(back.FieldCode(), 2);
    EXPECT_EQ(back.Value(), Variant::Integer(5));

    Variant unknown = stream;
    unknown.At(1) = Variant::Integer(9);
    cField nameless;
    // An unknown code, here 9, leaves the name empty rather than failing, but a stream that is not
    // a list throws.
    nameless.DeSerialize(unknown, &schema);
    EXPECT_EQ(nameless.Name(), "");
    EXPECT_THROW(nameless.DeSerialize(Variant::Integer(1), &schema), GameError);
}

}  // namespace
}  // namespace quelbrin
