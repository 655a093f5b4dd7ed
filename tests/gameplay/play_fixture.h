/*
 * Supplies a play host that keeps what the play asks of it in public fields, and builders that
 * fill levels, bombers and colours with default field values, so tests can drive cPlay frame by
 * frame with nothing drawn or heard. PlayRig ties these together: it owns the fake host, a cPlay
 * bound to it and an in-memory level file, installs three 64 x 16 paddles, and sets the global
 * mode to Modern and the player section, which its destructor sets back. A test adds levels
 * through its builder, calls Build to run InitLevel, then uses Bomb to push bombs straight into a
 * dropper's active set.
 */
#pragma once
// A stand-in for the rest of the game, and small builders of levels, bombs and paddles, so the play
// classes can be driven frame by frame without a window, a renderer or a sound device.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game_globals.h"
#include "gameplay/modern_play.h"
#include "core/random.h"

namespace quelbrin::testing {

// Each call from the play is kept so a test can check it afterwards: effects in the order played,
// every end, errors and log lines as text, and settings in one map.
struct FakePlayHost : PlayHost {
    std::vector<int> effects;
    std::vector<PlayEnd> ends;
    std::vector<std::string> errors, lines;
    // Keyed "section/key" and holding each saved value as text, so a value saved through
    // SaveSetting is read back by GetSetting in that text form.
    std::map<std::string, std::string> settings;
    int congratulations = 0, beeps = 0;
    bool congratsShown = false;
    int16_t track = 0, background = 0, city = 0;

    void PlayEffect(int slot) override { effects.push_back(slot); }
    // Stopping is ignored, so effects only grows and Count still counts an effect that was later
    // stopped.
    void StopEffect(int) override {}
    void SelectMusicTrack(int16_t t) override { track = t; }
    void Beep() override { ++beeps; }
    void LogError(const std::string& location, const GameError& e) override {
        errors.push_back(location + ": " + e.Description());
    }
    void LogLine(const std::string& text) override { lines.push_back(text); }
    // On a key never saved the default comes back, e.g. GetSetting("Player1", "Sound", "1") on an
    // empty map returns "1".
    std::string GetSetting(const std::string& section, const std::string& key, const std::string& def) override {
        auto it = settings.find(section + "/" + key);
        return it == settings.end() ? def : it->second;
    }
    void SaveSetting(const std::string& section, const std::string& key, const Variant& value) override {
        settings[section + "/" + key] = value.ToText();
    }
    void EndPlay(PlayEnd how) override { ends.push_back(how); }
    // Only the first call succeeds; later calls return false without counting, so congratulations
    // stays at 1 however often the play asks.
    bool BeginCongratulations() override {
        if (congratsShown) return false;
        congratsShown = true;
        ++congratulations;
        return true;
    }
    void SetUpScene(int16_t bg, int16_t c) override {
        background = bg;
        city = c;
    }
    // Every texture is null, so the play code run here must manage without one.
    TextureRef Texture(int) override { return nullptr; }

    // How many times a slot was played, e.g. effects {2, 5, 2} gives Count(2) == 2 and Count(7) ==
    // 0.
    int Count(int slot) const {
        int n = 0;
        for (int e : effects) n += e == slot;
        return n;
    }
};

// Field values by name; numbers are stored as Double unless given as another Variant.
using FieldValues = std::vector<std::pair<std::string, Variant>>;

// Values are applied in order, so a name given twice ends with its last value; Level, Bomber and
// Colour call this twice so the caller's values override the defaults.
inline void SetFields(cLevelItem& item, const FieldValues& values) {
    for (const auto& [name, value] : values) item.Fields().Item(name)->SetValue(value);
}
inline Variant N(double v) { return Variant::Double(v); }

// A level file built in memory.
struct LevelFileBuilder {
    cLevelFile file;
    LevelFileBuilder() { file.Init(); }
    // The level is named from its number, e.g. "Level3", and starts with level number n,
    // orientation 1, 3 paddles and paddle style 1 before the caller's values are set.
    std::shared_ptr<cLevel> Level(int number, const FieldValues& values = {}) {
        auto level = file.Levels().Add("Level" + std::to_string(number));
        SetFields(*level, {{"LevelNumber", N(number)}, {"Orientation", N(1)}, {"Paddles", N(3)}, {"PaddleStyle", N(1)}});
        SetFields(*level, values);
        return level;
    }
    static std::shared_ptr<cBomber> Bomber(cLevel& level, const std::string& id, const FieldValues& values = {}) {
        auto b = level.Bombers().Add(id);
        SetFields(*b, {{"LocationX", N(100)}, {"LocationY", N(40)}, {"XMin", N(15)}, {"XMax", N(619)},
                       {"DropSpeed", N(1)}, {"Style", N(5)}});
        SetFields(*b, values);
        return b;
    }
    // Both vertical speed limits default to 3, so a colour's bombs fall at one speed unless the
    // caller changes them.
    static void Colour(cBomber& bomber, const std::string& id, const FieldValues& values) {
        auto c = bomber.Colors().Add(id);
        SetFields(*c, {{"VelocityYMin", N(3)}, {"VelocityYMax", N(3)}, {"Active", Variant::Boolean(true)}});
        SetFields(*c, values);
    }
};

// A play with three paddles 64 x 16 in place for the orientation, on a fake host.
struct PlayRig {
    FakePlayHost host;
    // Declared after host because members are built in declaration order and the play is
    // constructed with a reference to the host.
    cPlay play{host};
    LevelFileBuilder levels;
    PlayRig() {
        play.LevelFile = &levels.file;
        // The paddles go in at indices 1 to 3; LocationX 288 puts each 64-wide paddle's centre at
        // 320.
        for (int p = 1; p <= 3; ++p) {
            auto s = std::make_unique<cSprite>();
            s->Width = 64;
            s->Height = 16;
            s->ScaleSize = 1;
            s->AnimSpeed = 0.25f;
            s->FramesPerRow = 4;
            s->AnimDimensions = 0.25f;
            s->LocationX = 288;
            s->Active = true;
            play.Paddles.Sprites[static_cast<size_t>(p)] = std::move(s);
        }
        // Run after all three sprites are in place, since the orientation is set on the paddles
        // just installed.
        play.Paddles.SetPaddleOrientation(kModeModern, host);
        play.Progress.Level = 1;
        play.Progress.Score = 0;
        // These globals are shared with the rest of the game, so the destructor puts the mode back
        // to Classic for the next test.
        g_intMode = kModeModern;
        g_strPlayerSection = "Player1";
    }
    ~PlayRig() {
        play.Progress.Score = 0;
        play.Progress.LevelGroup = 1;
        g_intMode = kModeClassic;
    }
    // Sets the level number first because InitLevel reads it from the progress; returns whatever
    // InitLevel reports.
    bool Build(int level) {
        play.Progress.Level = static_cast<int16_t>(level);
        return play.InitLevel(false, 0);
    }
    // Droppers are counted from 1 here but stored from 0; at() throws std::out_of_range when there
    // is no such dropper, as before Build.
    cDropper& Dropper(size_t i = 1) { return *play.m_colDroppers.at(i - 1); }
    // A bomb of dropper i put into play directly, 32 x 32, at (x, y) with the given velocity.
    cSprite& Bomb(float x, float y, float vx, float vy, bool dangerous = true, bool reverse = false, size_t i = 1) {
        cDropper& d = Dropper(i);
        auto b = std::make_shared<cSprite>();
        b->Width = b->Height = 32;
        b->ScaleSize = 1;
        b->FramesPerRow = 8;
        b->AnimDimensions = 0.125f;
        b->LocationX = x;
        b->LocationY = y;
        // Current and start velocity are given the same value.
        b->VelocityX = b->StartVelocityX = vx;
        b->VelocityY = b->StartVelocityY = vy;
        b->Dangerous = dangerous;
        b->Reverse = reverse;
        b->Score = 10;
        b->Active = true;
        // The dropper's next index serves both as the sprite's Index and as its key in
        // ActiveBombs, so the two agree.
        const int32_t n = d.GetNextIndex();
        b->Index = static_cast<int16_t>(n);
        d.ActiveBombs.Add(b, SpriteKey(n));
        return *b;
    }
    cSprite& Paddle(int p) { return *play.Paddles.Paddle(p); }
};

}  // namespace quelbrin::testing
