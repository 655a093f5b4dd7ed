// The information screens: the texts each draws (where, how aligned, in which colour), the sliding
// texts' arrival, the high-score tables' daily reset, the credits page, and text from players.
#include <gtest/gtest.h>

#include "persistence/high_scores.h"
#include "presentation/textures.h"
#include "support/menu_fixture.h"
#include "support/stand_in_images.h"
#include "shell/screens/story_screen.h"

namespace quelbrin {
namespace {

// Each drawn text's colour must equal one of these exactly in ExpectTexts, so any change of shade
// in the drawing code fails the test.
constexpr uint32_t kYellow = 0xFFFF00, kWhite = 0xFFFFFF, kBlue = 0x4040FF;
// The call to action and the figures on the dark text box: light enough to read on it.
constexpr uint32_t kAction = 0x66CCFF, kFigure = 0xA8B8FF;
// Chooses which horizontal point of a drawn text ExpectTexts compares with Expect::x: L uses the
// left edge, R the right edge and C the midpoint of the two.
enum Align { L = 1, C = 2, R = 3 };

// One text expected in the recorded frame. It is found by its exact string, its top must lie
// within 0.5 of y, the point chosen by align must lie within 8 of x, and its colour must match
// exactly.
struct Expect {
    std::string text;
    float x;
    Align align;
    float y;
    uint32_t color;
};

class InfoScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::WriteStandInImages(dir.path));
        g.system.SetProgramFolder(dir.path);
        for (int32_t step = 1; step <= 51; ++step) f.LoadDeviceObjects(step);
        f.screens_.BuildRegions();
        g_objDataFile.Open(dir.File("Quelbrin.Dat"));
        f.scroll_.UpdateScrollSteps(f.clock_.Factor());
        g.device->SetRecording(true);
    }
    // The tests change g_intMode, the level and the global data file, and none of these is reset
    // per test, so they are put back here. The store is re-opened on another file so that it no
    // longer holds the one these tests wrote.
    void TearDown() override {
        g_intMode = kModeModern;
        f.m_session.Progress().Level = 0;
        g.form.reset();
        ReleaseTextures();
        g_objDataFile.Open(dir.File("unused.Dat"));
    }
    // Holds only what was drawn since the last ClearRecords, so each check sees a single draw.
    std::vector<testing::DrawnText> Texts() const { return testing::DrawnTexts(g.device->Records()); }
    // ASSERT_NE returns from this helper at the first missing text, so the remaining expectations
    // of that call are not checked. For example, "You scored 340 Points!" with R at 417 passes
    // when its right edge is at 410, and a C text at 317 passes with left 200 and right 434, since
    // their midpoint is 317.
    void ExpectTexts(const std::vector<Expect>& expected, const std::string& what) {
        const auto texts = Texts();
        for (const Expect& e : expected) {
            const testing::DrawnText* t = testing::FindText(texts, e.text);
            ASSERT_NE(t, nullptr) << what << ": \"" << e.text << "\" not drawn";
            EXPECT_NEAR(t->top, e.y, 0.5) << what << ": " << e.text;
            EXPECT_EQ(t->color, e.color) << what << ": " << e.text;
            const float at = e.align == L ? t->left : e.align == R ? t->right : (t->left + t->right) / 2;
            EXPECT_NEAR(at, e.x, 8) << what << ": " << e.text;
        }
    }
    // Members are built in this order: g must exist before f binds to the form it owns.
    testing::TempDir dir;
    testing::HeadlessGame g;
    frmMain& f = *g.form;
};

// Each case's setUp runs before the records are cleared, so only the output of its draw is
// compared. The cases share one form, so state left by an earlier case, such as m_blnPaused or the
// game state, is still set in later ones.
TEST_F(InfoScreens, BoxesOverPlayShowTheirTexts) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::function<void()> draw;
        std::vector<Expect> texts;
    };
    const Case cases[] = {
        {"level complete",
         [&] {
             f.m_intGameState = LevelComplete;
             f.m_session.Progress().Level = 12;
             f.m_session.Play().m_lngLevelPoints = 340;
             f.m_session.Play().m_levelFigures = {24, 6, 1};
             // Sprites are indexed 1 to 3 here. Only paddle 1 is made inactive, which gives the
             // "Paddles Left: 2" figure.
             for (int p = 1; p <= 3; ++p) f.m_session.Paddles().Sprites[static_cast<size_t>(p)]->Active = p != 1;
         },
         [&] { f.DrawLevelResultBox(); },
         {{"Level 12 Complete!", 317, C, 160, kYellow},
          {"You scored 340 Points!", 417, R, 190, kWhite},
          {"Bombs Caught:", 317, R, 218, kFigure}, {"24", 417, R, 218, kFigure},
          {"Let Through:", 317, R, 236, kFigure}, {"6", 417, R, 236, kFigure},
          {"Bombs Missed:", 317, R, 254, kFigure}, {"1", 417, R, 254, kFigure},
          {"Paddles Left:", 317, R, 272, kFigure}, {"2", 417, R, 272, kFigure},
          {"(Click to continue to the next level...)", 317, C, 300, kAction}}},
        {"bonus result",
         [&] {
             f.m_intGameState = BonusSummary;
             f.m_session.Play().m_lngBombsCaught = 31;
             f.m_session.Play().m_lngBombsMissed = 4;
             f.m_session.Play().m_lngPointsMissed = 80;
             f.m_session.Play().m_lngBonusPoints = 620;
         },
         [&] { f.DrawLevelResultBox(); },
         {{"Bonus Round", 317, C, 75, kYellow},
          {"Bombs Caught:", 317, R, 125, kFigure}, {"31", 417, R, 125, kFigure},
          {"Bombs Missed:", 317, R, 145, kFigure}, {"4", 417, R, 145, kFigure},
          {"Points Missed:", 317, R, 165, kFigure}, {"80", 417, R, 165, kFigure},
          {"Bonus Points:", 317, R, 195, kYellow}, {"620", 417, R, 195, kYellow},
          {"(Click to continue to the next level...)", 317, C, 235, kAction}}},
        {"pause", [&] { f.m_blnPaused = true; }, [&] { f.DrawPauseBox(); },
         {{"Paused...Hit 'P' to continue.", 317, C, 216, kYellow}}},
        {"level caption",
         [&] {
             g_intMode = kModeModern;
             f.m_objSprites.m_sprGetReady->Active = true;
             f.m_session.Play().m_strLevelCaption = "Catch the red bombs";
         },
         [&] { f.DrawGetReady(); },
         {{"Catch the red bombs", 317, C, 249, kYellow}}},
    };
    for (const Case& c : cases) {
        c.setUp();
        g.device->ClearRecords();
        c.draw();
        ExpectTexts(c.texts, c.what);
    }
    // Survival's get-ready has its own one line; nothing is drawn while the box is closing.
    g_intMode = kModeClassic;
    g.device->ClearRecords();
    f.DrawGetReady();
    ExpectTexts({{"Survival: catch every bomb", 317, C, 249, kYellow}}, "survival caption");
    f.m_intGameState = LevelComplete;
    // With the state still LevelComplete, setting the closing flag alone must suppress every draw.
    // The flag is cleared afterwards because TearDown does not reset it.
    f.m_blnClosing = true;
    g.device->ClearRecords();
    f.DrawLevelResultBox();
    EXPECT_TRUE(g.device->Records().empty());
    f.m_blnClosing = false;
}

// Measures how many frames each sliding screen takes to reach its rest top at factor 1 (61 fps)
// and at factor 61/30 (30 fps). The story goes from 57 frames to 29, about half, while the
// congratulations take 152 frames at both rates.
TEST_F(InfoScreens, SlidingTextsArriveOnTheirFrame) {
    enum Screen { Story, Scores, Congrats };
    struct Slide { Screen screen; const char* what; int rest; };
    const Slide slides[] = {{Story, "story", 22}, {Scores, "high scores", 37}, {Congrats, "congratulations", 117}};
    // Rows are indexed by the Screen value (Story 0, Scores 1, Congrats 2) and columns by rate.
    const int expected[3][2] = {{57, 29}, {63, 32}, {152, 152}};  // at 61 and at 30 frames per second
    for (const Slide& s : slides) {
        for (int rate = 0; rate < 2; ++rate) {
            f.clock_.SetFactor(rate == 0 ? 1.0f : 61.0f / 30.0f);
            // Every run starts from the screens' starting positions, not from where the previous
            // run stopped.
            f.ResetScrollPositions();
            f.m_blnShowInstructions = s.screen == Story;
            f.m_blnShowHighScores = s.screen == Scores;
            f.m_blnShowCongrats = s.screen == Congrats;
            f.scroll_.m_sngFireworkWait = 1000;
            int frame = 0, top = 0;
            // The story and the congratulations move up towards their rest, so max clamps any
            // overshoot below it. The high scores move down, so min clamps any overshoot above 37.
            // Either way, passing the rest counts as arriving. The 1000-frame cap ends the loop if
            // a screen never arrives.
            do {
                ++frame;
                f.scroll_.UpdateScrollSteps(f.clock_.Factor());
                f.DrawInstructions();
                f.DrawHighScores();
                f.DrawCongrats();
                top = s.screen == Story    ? std::max(f.scroll_.m_lngInstructionsTop, 22)
                      : s.screen == Scores ? std::min(f.scroll_.m_lngHighScoresTop, 37)
                                           : std::max(f.scroll_.m_lngCongratsTop, 117);
            } while (top != s.rest && frame < 1000);
            EXPECT_EQ(frame, expected[s.screen][rate]) << s.what << " at " << (rate == 0 ? 61 : 30) << " fps";
            // And it stays there.
            for (int i = 0; i < 5; ++i) {
                f.DrawInstructions();
                f.DrawHighScores();
                f.DrawCongrats();
            }
            const char* first = s.screen == Story ? "The Story..." : s.screen == Scores ? "High Scores" : "CONGRATULATIONS!!";
            g.device->ClearRecords();
            f.DrawInstructions();
            f.DrawHighScores();
            f.DrawCongrats();
            const std::vector<testing::DrawnText> texts = Texts();
            const testing::DrawnText* t = testing::FindText(texts, first);
            ASSERT_NE(t, nullptr) << s.what;
            EXPECT_NEAR(t->top, s.rest, 0.5) << s.what;
        }
    }
    // These flags are cleared here because the fixture does not reset them.
    f.m_blnShowInstructions = f.m_blnShowHighScores = f.m_blnShowCongrats = false;
}

TEST_F(InfoScreens, StoryCreditsAndHighScoresAtRest) {
    // The tops are set one beyond the rest positions (22 here and 37 for the scores) that the
    // texts are expected at.
    f.scroll_.m_lngInstructionsTop = 21;
    f.m_blnShowInstructions = true;
    g.device->ClearRecords();
    f.DrawInstructions();
    // Lines 18 apart, headings 22, and the bomb legend in two rows of two after the Conquest lines;
    // the last line stays on the "Credits >" button.
    ExpectTexts({{"The Story...", 317, C, 22, kYellow},
                 {"Conquest Mode (Default) ...", 317, C, 22 + 98, kYellow},
                 {"Red: catch it", 134, L, 22 + 195, kWhite},
                 {"Green: let it pass", 354, L, 22 + 195, kWhite},
                 {"Blue: falls fast, catch it", 134, L, 22 + 213, kWhite},
                 {"Gold: send it back up", 354, L, 22 + 213, kWhite},
                 {"Survival Mode...", 317, C, 22 + 235, kYellow},
                 {"(When the stress is just too much...Hit 'P' to Pause)", 317, C, 22 + 333, kYellow},
                 {"(Click to return to the menu)", 317, C, 377, kAction},
                 {"Credits >", 594, R, 377, kYellow}},
                "story");
    // Each legend line has its bomb beside it: the orb sheet's frame of the colour band, left of the text.
    int orbs = 0;
    for (const DrawRecord& r : g.device->Records())
        if (r.texture == "OrbSheet.png") ++orbs;
    // Four draws from the orb sheet, one for each of the four legend lines.
    EXPECT_EQ(orbs, 4);
    // ShowCredits returns the flag itself, so setting it turns to the credits page without a
    // click.
    f.screens_.As<StoryScreen>(Instructions).ShowCredits() = true;
    g.device->ClearRecords();
    f.DrawInstructions();
    ExpectTexts({{"CREDITS", 317, C, 57, kYellow},
                 {"Another fun game by", 317, C, 87, kYellow},
                 {"Olvaran", 317, C, 117, kWhite},
                 {"Textures", 317, C, 147, kYellow},
                 {"Music", 317, C, 207, kYellow},
                 {"Testing", 317, C, 267, kYellow},
                 {"(Click to return to the menu)", 317, C, 382, kAction}},
                "credits");
    f.screens_.As<StoryScreen>(Instructions).ShowCredits() = false;
    f.m_blnShowInstructions = false;

    // Filling both tables with their defaults gives each mode's section its rows and a "Today: 0"
    // figure.
    HighScore_Defaults(&g_objDataFile, kModeModern);
    HighScore_Defaults(&g_objDataFile, kModeClassic);
    f.scroll_.m_lngHighScoresTop = 38;
    f.m_blnShowHighScores = true;
    g.device->ClearRecords();
    f.DrawHighScores();
    ExpectTexts({{"High Scores", 317, C, 37, kYellow},
                 {"Conquest Mode:", 130, L, 82, kFigure},
                 {"Today: 0", 335, L, 82, kFigure},
                 {"Name:", 145, L, 107, kYellow},
                 {"Score:", 335, R, 107, kYellow},
                 {"Level:", 450, R, 107, kYellow},
                 {"Survival Mode:", 130, L, 82 + 145, kFigure},
                 {"(Click to return to the menu)", 317, C, 37 + 340, kYellow}},
                "high scores");
    // Hidden while the demo plays.
    f.m_blnDemo = true;
    g.device->ClearRecords();
    f.DrawHighScores();
    EXPECT_TRUE(g.device->Records().empty());
    f.m_blnDemo = false;
    f.m_blnShowHighScores = false;
}

// When the stored Date equals today, both figures are kept (1200 and 3400). A different day, or a
// stored 0, resets both to "0". In every case the Date becomes today, and the "Today:" line shows
// the modern figure.
TEST_F(InfoScreens, HighScoresStartANewDayFromZero) {
    struct Case {
        int32_t storedDay, today;
        std::string classic, modern;
    };
    const Case cases[] = {{45000, 45000, "1200", "3400"}, {45000, 45001, "0", "0"}, {0, 45001, "0", "0"}};
    f.m_blnShowHighScores = true;
    for (const Case& c : cases) {
        g_objDataFile.SaveSetting("Today", "Date", Variant::Long(c.storedDay));
        g_objDataFile.SaveSetting("Today", "Classic", Variant::Long(1200));
        g_objDataFile.SaveSetting("Today", "Modern", Variant::Long(3400));
        // The case is captured by reference; this is used only while DrawHighScores runs inside
        // the same iteration.
        f.m_fnToday = [&c] { return c.today; };
        f.scroll_.m_lngHighScoresTop = 38;  // at rest
        g.device->ClearRecords();
        f.DrawHighScores();
        EXPECT_EQ(g_objDataFile.GetSetting("Today", "Classic"), c.classic) << c.today;
        EXPECT_EQ(g_objDataFile.GetSetting("Today", "Modern"), c.modern) << c.today;
        EXPECT_EQ(g_objDataFile.GetSetting("Today", "Date"), std::to_string(c.today));
        EXPECT_NE(testing::FindText(Texts(), "Today: " + c.modern), nullptr) << c.today;
    }
    f.m_blnShowHighScores = false;
}

// Credits open only when the press and the release both land on the button. A release without the
// press, or a press without the release, goes back to MainMenu, as does any click on the credits
// page.
TEST_F(InfoScreens, CreditsButtonTurnsThePageAndAnyOtherClickLeaves) {
    struct Case {
        bool creditsShown;
        bool pressOnButton, releaseOnButton;
        bool creditsAfter;
        int16_t state;
    };
    const Case cases[] = {
        {false, true, true, true, Instructions},
        {false, false, true, false, MainMenu},  // released there without pressing there
        {false, true, false, false, MainMenu},
        {true, true, true, false, MainMenu},    // the credits page leaves on any click
    };
    g_blnWindowed = true;
    for (const Case& c : cases) {
        f.SetGameState(Instructions);
        f.screens_.As<StoryScreen>(Instructions).ShowCredits() = c.creditsShown;
        // (560, 385) falls on the "Credits >" button, whose right edge is drawn at 594 and top at
        // 377. (300, 200) lies in the story text.
        const float inX = 560, inY = 385, outX = 300, outY = 200;
        // The move comes first, so the pointer is already over the pressed spot when the button
        // goes down.
        f.OnMouseMove(0, 0, c.pressOnButton ? inX : outX, c.pressOnButton ? inY : outY);
        f.OnMouseDown(kButtonLeft, 0, c.pressOnButton ? inX : outX, c.pressOnButton ? inY : outY);
        f.OnMouseMove(0, 0, c.releaseOnButton ? inX : outX, c.releaseOnButton ? inY : outY);
        f.OnMouseUp(kButtonLeft, 0, c.releaseOnButton ? inX : outX, c.releaseOnButton ? inY : outY);
        EXPECT_EQ(f.screens_.As<StoryScreen>(Instructions).ShowCredits(), c.creditsAfter);
        EXPECT_EQ(f.m_intGameState, c.state);
    }
}

TEST_F(InfoScreens, FireworksGoOffWhenTheirWaitIsOver) {
    struct Case {
        int32_t sinceLast;
        float wait;
        bool burst;
    };
    // At 61 frames per second, each pair of cases sits on either side of one threshold: 60 and 61
    // frames for a wait of 1, and 30 and 31 for a wait of 0.5. A wait of 0 bursts after a single
    // frame.
    const Case cases[] = {{60, 1, false}, {61, 1, true}, {31, 0.5f, true}, {30, 0.5f, false}, {1, 0, true}};
    f.frameRate_.SetRate(61);
    for (const Case& c : cases) {
        f.m_lngFrameNumber = 1000;
        f.scroll_.m_lngLastFireworkFrame = 1000 - c.sinceLast;
        f.scroll_.m_sngFireworkWait = c.wait;
        f.UpdateFireworks();
        // A burst shows up as the last firework frame being set to the current frame, 1000.
        // Without a burst, the wait stays untouched; after one, a new wait is picked from 0, 0.5
        // and 1.
        EXPECT_EQ(f.scroll_.m_lngLastFireworkFrame == 1000, c.burst) << c.sinceLast << " " << c.wait;
        if (!c.burst) {
            EXPECT_EQ(f.scroll_.m_sngFireworkWait, c.wait);
        }
        if (c.burst) {
            const float w = f.scroll_.m_sngFireworkWait;
            EXPECT_TRUE(w == 0 || w == 0.5f || w == 1) << w;
        }
    }
}

TEST_F(InfoScreens, TextFromPlayersShowsMissingGlyphsAsHollowBoxes) {
    // \x01 and \t have no glyph, so both are expected to come out as \x7F. The string "after" is
    // drawn next to confirm that the frame's drawing carries on.
    const std::string name = std::string("Ad") + '\x01' + "a" + '\t';
    g.device->ClearRecords();
    f.DrawPlayerText(name, 317, 100, 2, kBlue);
    f.DrawString("after", 317, 140, 2, kWhite);
    const auto texts = Texts();
    EXPECT_NE(testing::FindText(texts, std::string("Ad\x7F") + "a\x7F"), nullptr);
    EXPECT_NE(testing::FindText(texts, "after"), nullptr) << "the frame goes on";
}

}  // namespace
}  // namespace quelbrin
