// Building a Modern level from the level file: the bonus-level mapping, the scene, the paddles, the
// droppers with their bomb templates, and the pegs, shields and splitters.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game_globals.h"
#include "gameplay/game_helpers.h"
#include "gameplay/modern_play.h"
#include "gameplay/progression.h"
#include "core/random.h"
#include "level_data/keyed_collection.h"

namespace quelbrin {

namespace {
// Sheet numbers passed to Host.Texture for the bomb templates and for each kind of obstacle. A
// bomber's own sprite uses its Style field instead.
constexpr int kOrbSheet = 1;
constexpr int kShieldSheet = 31;
constexpr int kSplitterSheet = 32;
constexpr int kPegSheet = 33;
// Templates one bomber may hold: a colour's Number far beyond any level is cut down to this.
constexpr int32_t kMaxTemplates = 1000;

// Every field read in this file comes through here, looked up by field name on the item's Fields
// collection.
const Variant& Field(const cLevelItem& item, const char* name) { return item.Fields().Item(name)->Value(); }

// The value is clamped while still a double and only then cast, so a value too large to fit
// saturates at the bound instead of overflowing the cast.
int32_t ClampToInt(double v, double lo, double hi) { return static_cast<int32_t>(std::clamp(NearestEven(v), lo, hi)); }
// "The numeric value of the text, as integer": any value read as text, then rounded, kept in range.
int16_t TextAsInteger(const cLevelItem& item, const char* name) {
    // Example: a field holding 40000 reads as 32767, and a field holding -40000 reads as -32768.
    return static_cast<int16_t>(ClampToInt(Variant::String(Field(item, name).ToText()).NumericValueOfText(),
                                           std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}
// The same as TextAsInteger, but kept within the int32_t range for Score.
int32_t TextAsLong(const cLevelItem& item, const char* name) {
    return ClampToInt(Variant::String(Field(item, name).ToText()).NumericValueOfText(),
                      std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

// Records the position both as the current location and as StartX/StartY, and resets the fields
// that every sprite built here shares.
void SetUpCommon(cSprite& s, float x, float y) {
    s.RHW = 1;
    s.Color = 0xFFFFFF;
    s.ScaleSize = 1;
    s.RotationAngle = 0;
    s.LocationX = x;
    s.LocationY = y;
    s.StartX = x;
    s.StartY = y;
}

// Each call takes one random draw. Callers rely on that count to keep the order of draws described
// in BuildObstacles.
float RandomBob() { return RandomSingle(1, 3, 10); }
}  // namespace

// Example: level 7 gives (7 - 1) / 5 + 1 = 2, and level 50 gives 10. Level 0 or 51 falls outside
// 1..50 and gives 11.
int16_t GroupOfLevel(int16_t level) {
    if (level < 1 || level > 50) return 11;
    return static_cast<int16_t>((level - 1) / 5 + 1);
}

// This is the inverse of GroupOfLevel on 1..10. Example: group 2 gives 6, and group 10 gives 46.
int16_t FirstLevelOfGroup(int16_t group) {
    if (group < 1 || group > 10) return 0;
    return static_cast<int16_t>(5 * group - 4);
}

// A linear search, which is enough for the few values these lists hold.
bool AddToUniqueList(std::vector<int16_t>& list, int16_t value) {
    if (std::find(list.begin(), list.end(), value) != list.end()) return false;
    list.push_back(value);
    return true;
}

// Scans the file's levels in collection order, and the first match wins. A level whose LevelNumber
// field raises GameError is skipped, so one damaged level does not stop the search.
std::string GetLevelUniqueID(const cLevelFile& file, int16_t level) {
    for (const auto& entry : file.Levels()) {
        try {
            if (Field(*entry.item, "LevelNumber").EqualsNumber(level)) return entry.item->UniqueID();
        } catch (const GameError&) {
            // A level without a readable number is no match.
        }
    }
    return "";
}

// Calls GetLevelUniqueID once per number, which is 53 full scans of the file. Numbers 51..53 are
// the file levels that LevelToPlay gives for the bonus levels.
std::vector<int16_t> MissingCampaignLevels(const cLevelFile& file) {
    std::vector<int16_t> missing;
    for (int16_t level = 1; level <= 53; ++level)
        if (GetLevelUniqueID(file, level).empty()) missing.push_back(level);
    return missing;
}

// Slot 0 holds an empty string and is never returned, because the guard below admits only 1..6.
const char* DemoTagline(int16_t index) {
    static const char* const kTaglines[7] = {"",
                                             "Are you up for a challenge?",
                                             "Have you checked your reflexes today?",
                                             "Get ready for the ultimate test!",
                                             "Over FIFTY action packed Levels!",
                                             "Hours of totally addictive fun!",
                                             "Two games in one! Hypnotic 'Survival' and Challenging 'Conquest'!"};
    return index >= 1 && index <= 6 ? kTaglines[index] : "";
}

std::vector<int16_t> cPlay::ChooseDemoLevels() const {
    // The levels a demo may show: 1..50 but 24 and 37, present in the file and not mirrored.
    std::vector<int16_t> eligible;
    for (int16_t n = 1; n <= 50; ++n) {
        if (n == 24 || n == 37) continue;
        const std::string id = GetLevelUniqueID(*LevelFile, n);
        if (id.empty()) continue;
        try {
            if (Field(*LevelFile->Levels().Item(id), "Mirrored").EqualsNumber(0)) eligible.push_back(n);
        } catch (const GameError&) {
        }
    }
    // At most seven levels. A file with fewer eligible levels yields all of them.
    const size_t want = std::min<size_t>(7, eligible.size());
    std::vector<int16_t> chosen;
    // Rejection sampling: draws numbers until enough distinct eligible ones are found, and
    // AddToUniqueList drops repeats. The result is in draw order. When no level is eligible, want
    // is 0 and the loop never runs.
    while (chosen.size() < want) {
        const auto n = static_cast<int16_t>(RandomInteger(1, 50, false));
        if (std::find(eligible.begin(), eligible.end(), n) != eligible.end()) AddToUniqueList(chosen, n);
    }
    return chosen;
}

// Example: with the bonus flag set, 16 maps to 51 + 0 = 51, 31 maps to 51 + 15 / 15 = 52, and 46
// maps to 53. Without the flag each level maps to itself.
int16_t cPlay::LevelToPlay(int16_t level) {
    switch (level) {
        case 15: case 30: case 45:
            // Only set here and never cleared here. EndLevel clears it after the bonus level has
            // been played.
            m_blnBonusDue = true;
            return level;
        case 16: case 31: case 46:
            return m_blnBonusDue ? static_cast<int16_t>(51 + (level - 16) / 15) : level;
        default:
            return level;
    }
}

bool cPlay::InitLevel(bool demo, int16_t demoIndex) {
    // Cleared first, so a miss from an earlier call does not linger when this call fails for a
    // different reason or succeeds.
    m_blnLevelMissing = false;
    try {
        // 1. Reset.
        m_colDroppers.clear();
        m_colShieldSprites.Clear();
        m_colSplitterSprites.Clear();
        m_colPegSprites.Clear();
        // The per-bomber arrays shrink to their single unused slot 0 until BuildDroppers resizes
        // them. If a later step throws, they stay at that size.
        m_asngMoveTimer.assign(1, 0);
        m_aintNextBomb.assign(1, 1);
        m_ablnDropDue.assign(1, false);
        m_alngNextDropMs.assign(1, 0);
        m_intBombsHandled = 0;
        m_blnLevelEnding = false;
        // Taken in demos as well, before any progress fields change.
        m_lngLevelStartScore = Progress.Score;

        // 2. Progress.
        if (!demo) {
            // Demos skip this block, so a demo neither saves the LevelGroup setting nor moves the
            // start level and score. The saved setting is read as text with a default of "1", and
            // is written back only when ProgressOfLevel asks for it.
            const LevelProgress progress = ProgressOfLevel(
                Progress.Level, Val(Host.GetSetting(g_strPlayerSection, "LevelGroup", "1")), Progress.LevelGroup);
            if (progress.saveLevelGroup)
                Host.SaveSetting(g_strPlayerSection, "LevelGroup", Variant::Integer(progress.group));
            Progress.LevelGroup = progress.gameGroup;
            Progress.StartLevel = Progress.Level;
            Progress.StartScore = Progress.Score;
        }

        // 3. The level of the file.
        const int16_t number = LevelToPlay(Progress.Level);
        // Recorded before the lookup, so LevelToPlayNumber reports the mapped number even when
        // that level is missing.
        m_intLevelPlayed = number;
        const std::string id = GetLevelUniqueID(*LevelFile, number);
        // The flag is set before the throw, so LevelMissing() still reports the miss after the
        // catch below logs it and returns false.
        if (id.empty()) {
            m_blnLevelMissing = true;
            throw GameError(kErrInvalidCall, "InitLevel",
                            "Level " + std::to_string(number) + " is missing from the level file.");
        }
        const cLevel& level = *LevelFile->Levels().Item(id);

        // 4. Scene.
        m_intEnvEffect = Field(level, "EnvEffect").ToInteger();
        Host.SetUpScene(Field(level, "Background").ToInteger(), Field(level, "City").ToInteger());

        // 5. Music.
        switch (NearestInt(std::clamp(Field(level, "Music").ToDouble(), -1.0e6, 1.0e6))) {
            // Only the file values 4, 10, 11, 13 and 14 pick tracks 1 to 5. Any other value leaves
            // the track selected earlier. The clamp before NearestInt keeps a huge file value from
            // overflowing the conversion.
            case 4: Host.SelectMusicTrack(1); break;
            case 10: Host.SelectMusicTrack(2); break;
            case 11: Host.SelectMusicTrack(3); break;
            case 13: Host.SelectMusicTrack(4); break;
            case 14: Host.SelectMusicTrack(5); break;
            default: break;
        }

        // 6. Paddles.
        Paddles.m_blnMirrored = Field(level, "Mirrored").EqualsNumber(1);
        Paddles.m_intPaddleStyle = Field(level, "PaddleStyle").ToInteger();
        m_blnBonusLevel = Field(level, "BonusLevel").EqualsNumber(1);
        Paddles.m_intOrientation = Field(level, "Orientation").ToInteger();
        m_lngBomberOffset = Field(level, "BomberOffset").ToLong();
        // A zero offset counts as unset and falls back to the same 250 the member starts with.
        if (m_lngBomberOffset == 0) m_lngBomberOffset = 250;
        int16_t paddles = Field(level, "Paddles").ToInteger();
        // Example: Paddles 0 plays with 1 and Paddles 5 plays with 3. Either way the change is
        // logged with the level number.
        if (paddles < 1 || paddles > 3) {
            Host.LogLine("Level " + std::to_string(number) + ": Paddles " + std::to_string(paddles) +
                         " is outside 1..3; playing with " + (paddles < 1 ? "1" : "3"));
            paddles = paddles < 1 ? 1 : 3;
        }
        Paddles.m_intPaddles = paddles;
        SetPaddleOrientation(kModeModern);

        // 7. Caption.
        if (!demo) {
            // In a demo whose index lies outside 1..6, the caption keeps whatever the previous
            // level left.
            m_strLevelCaption = Field(level, "Instructions").ToText();
        } else if (demoIndex >= 1 && demoIndex <= 6) {
            m_strLevelCaption = DemoTagline(demoIndex);
        }

        // 8, 9. Bombers and their per-bomber state.
        BuildDroppers(level);
        // 10. Shields, splitters, pegs.
        BuildObstacles(level);
        return true;
    } catch (const GameError& e) {
        // Any failure after the reset leaves the level part-built, with droppers and obstacles up
        // to the failing item. The call returns false.
        Host.LogError("form.InitLevel", e);
    } catch (const std::exception& e) {
        Host.LogError("form.InitLevel", GameError(0, "InitLevel", e.what()));
    }
    return false;
}

void cPlay::BuildDroppers(const cLevel& level) {
    const int16_t orientation = Paddles.m_intOrientation;
    // Target bombers share this one counter, from 0 upward. Other bombers key their templates from
    // 1 within their own Bombs collection.
    int32_t targetIndex = 0;  // template numbers of target bombers run on across the level
    int16_t b = 0;
    for (const auto& entry : level.Bombers()) {
        const cBomber& bomber = *entry.item;
        // Counts from 1, so a dropper's sprite Index matches its slot in the per-bomber arrays,
        // whose slot 0 is unused.
        b += 1;
        auto d = std::make_unique<cDropper>();
        d->UniqueID = Field(bomber, "UniqueID").ToText();
        d->LocationX = Field(bomber, "LocationX").ToLong();
        d->LocationY = Field(bomber, "LocationY").ToLong();
        d->Moving = Field(bomber, "Moving").ToBoolean();
        d->XMin = Field(bomber, "XMin").ToLong();
        d->XMax = Field(bomber, "XMax").ToLong();
        d->YMin = Field(bomber, "YMin").ToLong();
        d->YMax = Field(bomber, "YMax").ToLong();
        d->DropSpeed = Field(bomber, "DropSpeed").ToSingle();
        d->DropInterval = Field(bomber, "DropInterval").ToSingle();
        // These fields go through the text readers, so any stored value, text included, becomes a
        // number in range.
        d->YSpeed = TextAsInteger(bomber, "YSpeed");
        d->MaxActive = TextAsInteger(bomber, "MaxActive");
        d->Hits = TextAsInteger(bomber, "Hits");
        d->Score = TextAsLong(bomber, "Score");
        d->HitCount = 0;
        d->m_lngActiveIndex = 1;

        cSprite& s = *d->Sprite;
        s.Init(Host.Texture(Field(bomber, "Style").ToLong()));
        SetUpCommon(s, static_cast<float>(d->LocationX), static_cast<float>(d->LocationY));
        s.FramesPerRow = 4;
        s.FramesTotal = 15;
        s.AnimDimensions = 0.25f;
        s.Width = s.Height = 64;
        s.FrameCurrent = 0;
        s.AnimSpeed = 0.25f;
        s.VelocityX = 0;
        // A moving bomber starts with its YSpeed as vertical speed. A still one only gets the
        // small random bob.
        s.VelocityY = d->Moving ? static_cast<float>(d->YSpeed) : RandomBob();
        s.Active = true;
        s.AnimDirection = -1;
        s.StartVelocityY = d->YSpeed;
        s.Index = b;
        s.Flip = orientation == 2;
        s.SetVertexes();

        // The colours with a Number, in order; a Number of -1 makes a target bomber.
        struct Colour {
            const cColor* c;
            int32_t number;
        };
        std::vector<Colour> colours;
        for (const auto& ce : bomber.Colors()) {
            // Number -1 makes the bomber a target, and 0 leaves the colour out. Example: -5 clamps
            // to -1 and is kept with a count of -1, yet it does not make a target. In the
            // non-target loop a count of -1 adds no templates.
            const double n = Field(*ce.item, "Number").ToDouble();
            if (n == -1) d->IsTarget = true;
            const int32_t count = ClampToInt(n, -1.0, kMaxTemplates);
            if (n != 0) colours.push_back({ce.item.get(), count});
        }

        // Templates start at x 0, at the bomber's height, with animation fields set once here.
        // Each call adds one template under SpriteKey(index).
        auto makeTemplate = [&](const cColor& c, int32_t index) {
            auto t = std::make_shared<cSprite>();
            t->Init(Host.Texture(kOrbSheet));
            SetUpCommon(*t, 0, static_cast<float>(d->LocationY));
            t->FramesPerRow = 8;
            t->FramesTotal = 64;
            t->AnimDimensions = 0.125f;
            t->Width = t->Height = 32;
            const int16_t band = Field(c, "Color").ToInteger();
            // Example: band 2 animates over frames 32..47. Outside 0..3 the frame range is
            // whatever Init left.
            if (band >= 0 && band <= 3) {
                t->StartFrame = static_cast<int16_t>(band * 16);
                t->EndFrame = static_cast<int16_t>(band * 16 + 15);
            } else {
                Host.LogLine("Bomber " + d->UniqueID + ": colour band " + std::to_string(band) +
                             " is outside 0..3; its bombs show frame 0");
            }
            t->FrameCurrent = static_cast<float>(RandomInteger(t->StartFrame, t->EndFrame, false));
            t->AnimSpeed = 0.4f;
            t->Mass = 1;
            t->Dangerous = Field(c, "Active").ToBoolean();
            t->Reverse = Field(c, "Reverse").ToDouble() != 0;
            t->Score = Field(c, "Score").ToInteger();
            const double xMin = Field(c, "VelocityXMin").ToDouble(), xMax = Field(c, "VelocityXMax").ToDouble();
            const double yMin = Field(c, "VelocityYMin").ToDouble(), yMax = Field(c, "VelocityYMax").ToDouble();
            // Equal bounds are used exactly, fraction included. Unequal bounds are converted to
            // whole numbers and drawn by RandomInteger, once per template, so templates of the
            // same colour may differ.
            t->VelocityX = xMin == xMax ? static_cast<float>(xMin)
                                        : static_cast<float>(RandomInteger(Variant::Double(xMin).ToInteger(),
                                                                           Variant::Double(xMax).ToInteger(), false));
            t->VelocityY = yMin == yMax ? static_cast<float>(yMin)
                                        : static_cast<float>(RandomInteger(Variant::Double(yMin).ToInteger(),
                                                                           Variant::Double(yMax).ToInteger(), true));
            // With orientation 2 the paddles sit at the top, so a bomb's vertical speed is
            // reversed to head toward them.
            if (orientation == 2) t->VelocityY = -t->VelocityY;
            // The start velocities are saved after the flip. The bounce off a paddle scales its
            // new sideways speed from StartVelocityX.
            t->StartVelocityX = t->VelocityX;
            t->StartVelocityY = t->VelocityY;
            t->Index = static_cast<int16_t>(index);
            d->Bombs.Add(std::move(t), SpriteKey(index));
        };

        // A target bomber gets one template per colour, whatever the Number. A target's progress
        // is tracked through its sprite's Active flag, not through catch or avoid tallies.
        if (d->IsTarget) {
            for (const Colour& c : colours) makeTemplate(*c.c, targetIndex++);
        } else {
            // Each colour is repeated Number times, capped at kMaxTemplates across all colours
            // together. Example: A with 2 and B with 1 give [A, A, B] before the shuffle.
            std::vector<const cColor*> list;
            for (const Colour& c : colours)
                for (int32_t k = 0; k < c.number && static_cast<int32_t>(list.size()) < kMaxTemplates; ++k)
                    list.push_back(c.c);
            if (static_cast<int32_t>(list.size()) >= kMaxTemplates)
                Host.LogLine("Bomber " + d->UniqueID + ": more than " + std::to_string(kMaxTemplates) +
                             " bombs; the rest are left out");
            // The shuffle makes the order in which the bomber drops its colours random.
            list = ShuffleCollection(list);
            int32_t index = 0;
            for (const cColor* c : list) {
                makeTemplate(*c, ++index);
                // The template just added is the last in Bombs. Dangerous templates add to
                // BombsToCatch and the rest add to BombsToAvoid, which LevelGoesOn waits to see
                // reach zero.
                if (d->Bombs.Item1(d->Bombs.Count())->Dangerous) d->BombsToCatch += 1;
                else d->BombsToAvoid += 1;
            }
        }

        // UniqueIDs are compared case-folded. On a duplicate the new dropper is dropped, and the
        // error reaches InitLevel's catch.
        for (const auto& other : m_colDroppers)
            if (FoldCase(other->UniqueID) == FoldCase(d->UniqueID)) RaiseDuplicateKey();
        m_colDroppers.push_back(std::move(d));
    }
    // One slot more than there are droppers, for the unused slot 0. Example: three droppers give
    // arrays of size 4, with slots 1..3 in use.
    const size_t n = m_colDroppers.size() + 1;
    m_asngMoveTimer.assign(n, 0);
    m_aintNextBomb.assign(n, 1);
    m_ablnDropDue.assign(n, false);
    m_alngNextDropMs.assign(n, 0);
}

void cPlay::BuildObstacles(const cLevel& level) {
    const bool flip = Paddles.m_intOrientation == 2;
    // One kind of obstacle's look on its sheet; every obstacle also bobs gently. The random draws
    // come in the same order for every kind: the starting frame (where it is random), then the bob.
    struct Look {
        int sheet;
        int32_t framesTotal;
        float animDimensionsY;  // 0: the sheet's rows are as tall as its columns are wide
        int32_t width, height;
        bool randomFrame;
        float animSpeed;
    };
    // Generic over the item type, so shields, splitters and pegs share one builder.
    auto make = [&](const auto& item, const Look& look, int16_t index) {
        auto s = std::make_shared<cSprite>();
        s->Init(Host.Texture(look.sheet));
        SetUpCommon(*s, Field(item, "LocationX").ToSingle(), Field(item, "LocationY").ToSingle());
        s->FramesPerRow = 4;
        s->FramesTotal = look.framesTotal;
        s->AnimDimensions = 0.25f;
        // Only shields pass a row height; the others keep what Init set.
        if (look.animDimensionsY > 0) s->AnimDimensionsY = look.animDimensionsY;
        s->Width = look.width;
        s->Height = look.height;
        s->StartFrame = 0;
        s->EndFrame = 15;
        // Shields keep frame 0 and take no random frame draw.
        s->FrameCurrent = look.randomFrame ? static_cast<float>(RandomInteger(0, 15, false)) : 0.0f;
        s->AnimSpeed = look.animSpeed;
        s->VelocityY = RandomBob();
        s->Active = true;
        s->Index = index;
        s->Flip = flip;
        return s;
    };

    // Each kind of obstacle numbers its sprites from 1 independently.
    int16_t index = 0;
    for (const auto& e : level.Shields()) {
        auto s = make(*e.item, Look{kShieldSheet, 64, 0.0625f, 64, 16, false, 0.3f}, ++index);
        // Only shields carry Hits and Score. Splitters get none of these fields, and pegs get
        // Style.
        s->Hits = Field(*e.item, "Hits").ToInteger();
        s->Score = Field(*e.item, "Score").ToInteger();
        s->SetVertexes();
        m_colShieldSprites.Add(std::move(s));
    }
    index = 0;
    for (const auto& e : level.Splitters()) {
        auto s = make(*e.item, Look{kSplitterSheet, 16, 0, 32, 32, true, 0.3f}, ++index);
        s->SetVertexes();
        m_colSplitterSprites.Add(std::move(s));
    }
    index = 0;
    for (const auto& e : level.Pegs()) {
        auto s = make(*e.item, Look{kPegSheet, 16, 0, 32, 32, true, 0.1f}, ++index);
        s->Style = TextAsInteger(*e.item, "Style");
        // This draw comes after the bob, so a peg takes three random draws: frame, bob, then
        // direction.
        s->AnimDirection = static_cast<int16_t>(RandomInteger(-1, 1, true));
        s->SetVertexes();
        m_colPegSprites.Add(std::move(s));
    }
}

}  // namespace quelbrin
