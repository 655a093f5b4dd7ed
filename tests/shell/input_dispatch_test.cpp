#include <gtest/gtest.h>

#include "audio_input/sound_effects.h"
#include "persistence/debug_log.h"
#include "platform/headless_audio_device.h"
#include "platform/headless_relative_mouse.h"
#include "core/game_globals.h"
#include "support/audio_test_files.h"
#include "support/headless_game.h"
#include "shell/screens/new_player_screen.h"
#include "shell/screens/story_screen.h"
#include "shell/screens/options_screen.h"

namespace quelbrin {
namespace {

// A form with the sprites the input handlers use, its hit regions built, in a window driven by the
// window's own pointer events.
struct InputFixture : ::testing::Test {
    testing::HeadlessGame g;
    frmMain& f = *g.form;

    static std::unique_ptr<cSprite> Make(float x = 0, float y = 0, float w = 0, float h = 0) {
        return testing::MakeSheetSprite(x, y, w, h);
    }

    void SetUp() override {
        g_blnWindowed = true;
        g_intMode = kModeModern;
        f.m_session.Progress().Level = 4;
        f.m_objSprites.m_sprPointer = Make();
        f.m_objSprites.m_sprHighlight = Make();
        f.m_objSprites.m_sprPanel = Make();
        f.m_objSprites.m_sprGetReady = Make();
        f.m_objSprites.m_sprGameOver = Make();
        for (int i = 1; i <= 3; ++i) f.m_session.Paddles().Sprites[static_cast<size_t>(i)] = Make(100, 400, 64, 16);
        f.m_objSprites.m_sprMenuStartup = Make(189, 88, 256, 256);
        f.m_objSprites.m_sprMenuOptions = Make(189, 88, 256, 256);
        f.m_objSprites.m_sprMenuPlayers = Make(189, 88, 256, 256);
        f.m_objSprites.m_sprMenuNewPlayer = Make(189, 152, 256, 256);
        f.m_objSprites.m_sprMenuLevels = Make(189, 88, 256, 256);
        f.m_objSprites.m_sprMessageBox = Make(189, 152, 256, 256);
        f.m_objSprites.m_asprSliderKnobs[1] = Make(370, 185, 16, 16);
        f.m_objSprites.m_asprSliderKnobs[2] = Make(340, 203, 16, 16);
        f.screens_.BuildRegions();
    }
    void TearDown() override { g_blnWindowed = true; }

    // The state without its entry actions (which would move the pointer).
    void Enter(int16_t state) {
        f.SetGameState(state);
        f.ResetHighlightAndPanel();
    }
    void MoveTo(int x, int y) { f.OnMouseMove(0, 0, static_cast<float>(x), static_cast<float>(y)); }
    void MoveToRegion(int screen, int n) {
        const Rect& r = f.RegionRect(screen, n);
        MoveTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void Down() { f.OnMouseDown(kButtonLeft, 0, static_cast<float>(f.PointerX()), static_cast<float>(f.PointerY())); }
    void Up() { f.OnMouseUp(kButtonLeft, 0, static_cast<float>(f.PointerX()), static_cast<float>(f.PointerY())); }
    const cSprite& H() const { return *f.m_objSprites.m_sprHighlight; }
};

// ---- Hit regions ----------------------------------------------------------------------------------

TEST_F(InputFixture, RegionsSitAtTheirPicturesAndIncludeOnlyTheirLeftAndTopEdges) {
    struct Case {
        int screen, number;
        Rect expected;
    };
    const Case cases[] = {
        {MainMenu, 1, {233, 113, 406, 127}},       {MainMenu, 6, {233, 283, 406, 297}},
        {Options, 4, {338, 187, 409, 192}},        {Options, 7, {233, 278, 408, 294}},
        {Options, 8, {370, 185, 386, 201}},        {Options, 9, {340, 203, 356, 219}},
        {Players, 3, {224, 182, 398, 197}},        {Players, 10, {408, 252, 418, 262}},
        {Players, 13, {296, 284, 348, 302}},       {NewPlayer, 1, {231, 171, 407, 186}},
        {NewPlayer, 5, {253, 255, 263, 265}},      {LevelSelect, 6, {367, 165, 417, 195}},
        {LevelSelect, 10, {219, 268, 269, 298}},   {LevelSelect, 12, {293, 274, 344, 292}},
        {ScreenRegistry::kMessageBoxSlot, 4, {203, 163, 429, 239}},
        {ScreenRegistry::kMessageBoxSlot, 7, {366, 241, 421, 264}},
        {Instructions, 1, {525, 377, 594, 393}},
    };
    for (const Case& c : cases) {
        const Rect& r = f.RegionRect(c.screen, c.number);
        SCOPED_TRACE(::testing::Message() << "screen " << c.screen << " region " << c.number);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
    const std::vector<int> one{1};
    EXPECT_EQ(f.ScreenOf(MainMenu).FindRegion(one, 233, 113), 1);
    EXPECT_EQ(f.ScreenOf(MainMenu).FindRegion(one, 405, 126), 1);
    EXPECT_EQ(f.ScreenOf(MainMenu).FindRegion(one, 406, 120), 0);
    EXPECT_EQ(f.ScreenOf(MainMenu).FindRegion(one, 300, 127), 0);
    EXPECT_EQ(f.ScreenOf(MainMenu).FindRegion(one, 232, 120), 0);

    // A picture that has moved takes its regions along when they are rebuilt; knobs are rebuilt alone.
    f.m_objSprites.m_sprMenuNewPlayer->LocationX = 100;
    f.m_objSprites.m_asprSliderKnobs[1]->LocationX = 350.5f;
    f.screens_.BuildRegions();
    EXPECT_EQ(f.RegionRect(NewPlayer, 1).left, 142);
    f.m_objSprites.m_asprSliderKnobs[2]->LocationY = 190;
    f.screens_.As<OptionsScreen>(Options).SetKnobRegions();
    EXPECT_EQ(f.RegionRect(Options, 8).left, 350);  // halves go to the even neighbour
    EXPECT_EQ(f.RegionRect(Options, 9).top, 190);
}

// ---- The common hover / press / release pattern ---------------------------------------------------

struct PatternCase {
    const char* name;
    int16_t state;         // screen, or 0 for the message box
    int16_t msgButtons;    // the open button set
    int a, b;              // two neighbouring buttons with hover
    float hover, pressed;  // frames
    int dx, dy, dw, dh;    // highlight placement relative to the rectangle (dw, dh: change of size)
    bool fixedHeight16;
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

const PatternCase kPatterns[] = {
    {"MainMenu", MainMenu, 0, 1, 2, 0, 1, 0, 0, 0, 0, false},
    {"Options", Options, 0, 1, 7, 0, 1, 0, 0, 0, 0, false},
    {"Players", Players, 0, 12, 13, 4, 5, 1, 1, -2, -2, false},
    {"NewPlayer", NewPlayer, 0, 2, 3, 4, 5, 1, 1, -2, -2, false},
    {"LevelSelect", LevelSelect, 0, 11, 12, 4, 5, 1, 1, -2, -2, false},
    {"MessageBoxYesNo", 0, kButtonsYesNo, 2, 3, 4, 5, 5, 4, -2, 0, true},
    {"MessageBoxYesNoCancel", 0, kButtonsYesNoCancel, 5, 7, 4, 5, 5, 4, -2, 0, true},
};

struct PatternTest : InputFixture, ::testing::WithParamInterface<PatternCase> {
    void SetUp() override {
        InputFixture::SetUp();
        const PatternCase& p = GetParam();
        if (p.state != 0) {
            Enter(p.state);
        } else {
            Enter(GameOver);
            f.messageBox_.Open("", p.msgButtons, {});
        }
    }
    int Screen() const { return GetParam().state; }
};

TEST_P(PatternTest, HoverPlacesTheHighlightOverTheButtonUnderThePointer) {
    const PatternCase& p = GetParam();
    MoveToRegion(Screen(), p.a);
    const Rect& r = f.RegionRect(Screen(), p.a);
    EXPECT_TRUE(H().Active);
    EXPECT_EQ(H().FrameCurrent, p.hover);
    EXPECT_EQ(H().Region_HighLight, p.a);
    EXPECT_EQ(H().LocationX, static_cast<float>(r.left + p.dx));
    EXPECT_EQ(H().LocationY, static_cast<float>(r.top + p.dy));
    EXPECT_EQ(H().Width, static_cast<float>(r.right - r.left + p.dw));
    EXPECT_EQ(H().Height, p.fixedHeight16 ? 16.0f : static_cast<float>(r.bottom - r.top + p.dh));

    // Off every button: the highlight goes, the state stays.
    MoveTo(5, 5);
    EXPECT_FALSE(H().Active);
    EXPECT_EQ(H().Region_HighLight, 0);
    EXPECT_EQ(f.m_intGameState, p.state != 0 ? p.state : int16_t{GameOver});
}

TEST_P(PatternTest, PressThenReleaseOnAnotherButtonDoesNothingButReleaseOutsideResets) {
    const PatternCase& p = GetParam();
    const int16_t state = f.m_intGameState;
    MoveToRegion(Screen(), p.a);
    Down();
    EXPECT_EQ(H().FrameCurrent, p.pressed);
    EXPECT_EQ(H().Region_MouseDown, p.a);
    EXPECT_FALSE(f.ReleaseActs(p.b));

    // Moving within the pressed button keeps its pressed look; onto another drops it.
    const Rect& ra = f.RegionRect(Screen(), p.a);
    MoveTo(ra.left, ra.top);
    EXPECT_EQ(H().FrameCurrent, p.pressed);
    MoveToRegion(Screen(), p.b);
    EXPECT_EQ(H().FrameCurrent, p.hover);
    EXPECT_EQ(H().Region_HighLight, p.b);
    EXPECT_EQ(H().Region_MouseDown, p.a);

    Up();
    EXPECT_TRUE(H().Active);                // the highlight stays
    EXPECT_EQ(H().Region_MouseDown, p.a);
    EXPECT_EQ(f.m_intGameState, state);
    if (p.state == 0) {
        EXPECT_EQ(f.messageBox_.Answer(), 0);
    }

    // Pressed on a button, released outside every button: everything is reset.
    MoveToRegion(Screen(), p.a);
    Down();
    EXPECT_TRUE(f.ReleaseActs(p.a));
    f.OnMouseUp(kButtonLeft, 0, 5, 5);
    EXPECT_FALSE(H().Active);
    EXPECT_EQ(H().FrameCurrent, 0);
    EXPECT_EQ(H().Region_HighLight, 0);
    EXPECT_EQ(H().Region_MouseDown, 0);
}

std::string PatternName(const ::testing::TestParamInfo<PatternCase>& c) { return c.param.name; }
INSTANTIATE_TEST_SUITE_P(Screens, PatternTest, ::testing::ValuesIn(kPatterns), PatternName);

TEST_F(InputFixture, RegionsWithoutHoverLeaveTheHighlightWhereItIs) {
    struct Case {
        int16_t state;
        int withHover, withoutHover;
    };
    for (const Case& c : {Case{Options, 1, 3}, Case{Options, 7, 6}, Case{Players, 12, 2}, Case{NewPlayer, 2, 1},
                          Case{LevelSelect, 11, 9}}) {
        SCOPED_TRACE(c.state);
        Enter(c.state);
        MoveToRegion(c.state, c.withHover);
        Down();
        const float frame = H().FrameCurrent;
        MoveToRegion(c.state, c.withoutHover);
        EXPECT_TRUE(H().Active);
        EXPECT_EQ(H().Region_HighLight, c.withHover);
        // Back onto the pressed button: its pressed look is still there.
        MoveToRegion(c.state, c.withHover);
        EXPECT_EQ(H().FrameCurrent, frame);
        EXPECT_TRUE(f.ReleaseActs(c.withHover));
    }
}

TEST_F(InputFixture, MessageBoxTestsOnlyTheButtonsOfItsOpenSet) {
    Enter(GameOver);
    f.messageBox_.Open("", kButtonsOk, {});
    MoveToRegion(ScreenRegistry::kMessageBoxSlot, 2);  // Yes of another set, overlapping no OK button
    EXPECT_FALSE(H().Active);
    MoveToRegion(ScreenRegistry::kMessageBoxSlot, 1);
    EXPECT_EQ(H().Region_HighLight, 1);
    f.messageBox_.Open("", kButtonsYesNoCancel, {});
    MoveToRegion(ScreenRegistry::kMessageBoxSlot, 4);  // the text area is no button
    EXPECT_FALSE(H().Active);
    // While the box is open the screen below gets nothing: no state change on a release.
    Up();
    EXPECT_EQ(f.m_intGameState, GameOver);
}

TEST_F(InputFixture, PlayerRowsAndLevelGroupsMoveTheirMarkersOnAPress) {
    Enter(Players);
    MoveToRegion(Players, 4);
    Down();
    const Rect& row = f.RegionRect(Players, 4);
    EXPECT_TRUE(f.m_objSprites.m_sprPanel->Active);
    EXPECT_EQ(f.m_objSprites.m_sprPanel->FrameCurrent, 2);
    EXPECT_EQ(f.m_objSprites.m_sprPanel->Region_MouseDown, 4);
    EXPECT_EQ(f.m_objSprites.m_sprPanel->LocationX, static_cast<float>(row.left));
    EXPECT_EQ(f.m_objSprites.m_sprPanel->Width, static_cast<float>(row.right - row.left));
    EXPECT_EQ(H().Region_MouseDown, 0);  // the highlight is not pressed

    Enter(LevelSelect);
    MoveToRegion(LevelSelect, 10);
    Down();
    const Rect& group = f.RegionRect(LevelSelect, 10);
    // The chosen group wears the gold frame, never the highlight's cyan glow (frames 0 and 4) that the
    // keys' focus and the pointer use.
    EXPECT_EQ(f.m_objSprites.m_sprPanel->FrameCurrent, 6);
    EXPECT_EQ(f.m_objSprites.m_sprPanel->Region_MouseDown, 10);
    EXPECT_EQ(f.m_objSprites.m_sprPanel->LocationX, static_cast<float>((group.left + group.right) / 2 - 24));
    EXPECT_EQ(f.m_objSprites.m_sprPanel->LocationY, static_cast<float>((group.top + group.bottom) / 2 - 12));
    EXPECT_EQ(f.m_objSprites.m_sprPanel->Width, 48.0f);
    EXPECT_EQ(f.m_objSprites.m_sprPanel->Height, 24.0f);
}

TEST_F(InputFixture, TheNewPlayersBoxesWithoutActionNeverLight) {
    // Nothing is drawn for regions 4 and 5: neither the pointer over them nor a press there lights them.
    Enter(NewPlayer);
    for (int region : {4, 5}) {
        MoveToRegion(NewPlayer, region);
        EXPECT_FALSE(H().Active) << region;
        Down();
        EXPECT_FALSE(H().Active) << region;
        EXPECT_EQ(f.m_intGameState, NewPlayer);
    }
    MoveToRegion(NewPlayer, 2);
    EXPECT_TRUE(H().Active);  // OK still lights
}

TEST_F(InputFixture, PressingAVolumeKnobTakesHoldOfIt) {
    Enter(Options);
    // On knob 8 (placed by the stored music volume), below the music track.
    const Rect& knob = f.RegionRect(Options, 8);
    ASSERT_GT(knob.bottom - 1, f.RegionRect(Options, 4).bottom);
    MoveTo((knob.left + knob.right) / 2, knob.bottom - 1);
    Down();
    EXPECT_TRUE(f.m_objSprites.m_asprSliderKnobs[1]->Active);
    EXPECT_FALSE(f.m_objSprites.m_asprSliderKnobs[2]->Active);
    EXPECT_EQ(H().Region_MouseDown, 8);
}

TEST_F(InputFixture, CreditsButtonRecordsItsPressOnTheInstructionsScreen) {
    Enter(Instructions);
    MoveTo(300, 300);
    Down();
    EXPECT_EQ(H().Region_MouseDown, 0);
    MoveTo(525, 377);
    Down();
    EXPECT_EQ(H().Region_MouseDown, 1);
    EXPECT_EQ(H().FrameCurrent, 1);
}

// ---- Who drives the pointer -------------------------------------------------------------------------

TEST_F(InputFixture, WindowPointerEventsCountOnlyInAWindowAndAfterStartUp) {
    Enter(GetReady);
    g_blnWindowed = false;
    MoveTo(50, 60);
    EXPECT_EQ(f.PointerX(), 0);
    Up();
    EXPECT_EQ(f.m_intGameState, GetReady);

    g_blnWindowed = true;
    f.m_blnStarting = true;
    MoveTo(50, 60);
    f.OnMouseUp(kButtonLeft, 0, 50, 60);
    EXPECT_EQ(f.PointerX(), 0);
    EXPECT_EQ(f.m_intGameState, GetReady);

    f.m_blnStarting = false;
    f.m_blnLoading = true;
    MoveTo(50, 60);
    EXPECT_EQ(f.PointerX(), 0);  // the loading screen does not move the pointer
    f.m_blnLoading = false;
    f.OnMouseUp(kButtonLeft, 0, 50, -1);  // above the client area
    EXPECT_EQ(f.m_intGameState, GetReady);

    f.OnMouseMove(0, 0, 50.5f, 60.4f);
    EXPECT_EQ(f.m_objSprites.m_sprPointer->LocationX, 50.0f);  // rounded, halves to even
    EXPECT_EQ(f.m_objSprites.m_sprPointer->LocationY, 60.0f);
    f.OnMouseUp(kButtonRight, 0, 50, 60);  // any button clicks
    EXPECT_EQ(f.m_intGameState, Playing);
}

TEST_F(InputFixture, MovePointerToGoesToTheRoundedCentre) {
    Enter(MainMenu);
    f.MovePointerTo(Rect{44, 10, 217, 25});  // centre (130.5, 17.5)
    EXPECT_EQ(f.PointerX(), 130);
    EXPECT_EQ(f.PointerY(), 18);
    // Entering the main menu puts the pointer on its first button, highlighted.
    f.SetGameState(MainMenu);
    EXPECT_EQ(H().Region_HighLight, 1);
    EXPECT_EQ(f.PointerX(), 320);  // 233 + 173 / 2 = 319.5
    EXPECT_EQ(f.PointerY(), 120);
}

// ---- Releases by state ------------------------------------------------------------------------------

TEST_F(InputFixture, ReleaseByState) {
    struct Case {
        int16_t from, to;
    };
    for (const Case& c : {Case{Loading, MainMenu}, Case{HighScoreList, MainMenu}, Case{GameOver, MainMenu},
                          Case{Demo, MainMenu}, Case{GetReady, Playing}, Case{Playing, Playing}}) {
        SCOPED_TRACE(c.from);
        Enter(c.from);
        f.m_blnLoading = c.from == Loading;
        MoveTo(10, 10);
        Up();
        EXPECT_EQ(f.m_intGameState, c.to);
        EXPECT_FALSE(f.m_blnLoading);
    }
    for (int16_t from : {LevelComplete, BonusSummary}) {
        Enter(from);
        f.m_session.Progress().Level = 7;
        f.m_objScorePanel.m_blnZoomIn = false;
        Up();
        EXPECT_EQ(f.m_session.Progress().Level, 8);
        EXPECT_TRUE(f.m_objScorePanel.m_blnZoomIn);
        EXPECT_EQ(f.m_objScorePanel.m_intZoomSize, 8);
        EXPECT_EQ(f.m_intGameState, GetReady);
    }
}

TEST_F(InputFixture, ClickOnTheCongratulationsGoesThroughGameOverToTheMainMenu) {
    Enter(Playing);
    f.m_blnShowCongrats = true;
    f.m_blnGameInProgress = true;
    Up();
    EXPECT_FALSE(f.m_blnShowCongrats);
    EXPECT_FALSE(f.m_blnGameInProgress);  // GameOver was entered on the way
    EXPECT_EQ(f.m_intGameState, MainMenu);
}

TEST_F(InputFixture, AClickOrAKeyEndsTheDemoAndRestoresTheMode) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        g_intMode = kModeModern;
        f.demo_.m_intSavedMode = kModeClassic;
        Enter(Playing);
        f.m_blnDemo = true;
        f.m_session.Progress().Score = 1234;
        if (byKey) f.OnKeyDown(kKeyP, 0); else Up();
        EXPECT_FALSE(f.m_blnDemo);
        EXPECT_EQ(g_intMode, kModeClassic);
        EXPECT_EQ(f.m_session.Progress().Score, 0);
        EXPECT_EQ(f.m_intGameState, MainMenu);
        EXPECT_FALSE(f.m_blnPaused);
    }
}

// ---- Keys by state ----------------------------------------------------------------------------------

TEST_F(InputFixture, PauseOnlyWhileARoundIsInPlay) {
    Enter(GetReady);
    f.OnKeyDown(kKeyP, 0);
    EXPECT_FALSE(f.m_blnPaused);
    Enter(Playing);
    f.m_blnRoundActive = false;
    f.OnKeyDown(kKeyP, 0);
    EXPECT_FALSE(f.m_blnPaused);
    f.m_blnRoundActive = true;
    f.OnKeyDown(kKeyP, 0);
    EXPECT_TRUE(f.m_blnPaused);
    f.OnKeyDown(kKeyAlt, 0);
    f.OnKeyDown(kKeySpace, 0);
    EXPECT_TRUE(f.m_blnPaused);
    f.OnKeyDown(kKeyP, 0);
    EXPECT_FALSE(f.m_blnPaused);
}

TEST_F(InputFixture, EscapeSuspendsPlayButNotTheLevelBoxes) {
    Enter(Playing);
    f.m_blnRoundActive = true;
    f.m_blnPaused = true;
    f.OnKeyDown(kKeyEscape, 0);
    EXPECT_EQ(f.m_intGameState, Options);
    EXPECT_TRUE(f.m_blnSuspended);
    EXPECT_FALSE(f.m_blnPaused);

    for (int16_t from : {GetReady, LevelComplete, BonusSummary}) {
        SCOPED_TRACE(from);
        f.m_blnSuspended = false;
        Enter(from);
        f.OnKeyDown(kKeyP, 0);
        EXPECT_EQ(f.m_intGameState, from);  // other keys do nothing here
        f.OnKeyDown(kKeyEscape, 0);
        EXPECT_EQ(f.m_intGameState, Options);
        EXPECT_FALSE(f.m_blnSuspended);
    }
}

TEST_F(InputFixture, AnyKeyLeavesTheTextScreensAndTheMenusIgnoreKeys) {
    struct Case {
        int16_t from, to;
        int key;
    };
    for (const Case& c : {Case{Loading, MainMenu, 'A'}, Case{HighScoreList, MainMenu, kKeySpace},
                          Case{Instructions, MainMenu, kKeyReturn}, Case{Demo, MainMenu, 'Q'},
                          Case{MainMenu, MainMenu, kKeyEscape}, Case{Options, Options, kKeyEscape},
                          Case{Players, Players, 'P'}, Case{GameOver, GameOver, kKeyEscape},
                          Case{HighScoreList, HighScoreList, kKeyAlt}}) {
        SCOPED_TRACE(::testing::Message() << c.from << " key " << c.key);
        Enter(c.from);
        f.m_blnLoading = c.from == Loading;
        f.screens_.As<StoryScreen>(Instructions).ShowCredits() = true;
        f.OnKeyDown(c.key, 0);
        EXPECT_EQ(f.m_intGameState, c.to);
        if (c.from == Instructions) {
            EXPECT_FALSE(f.screens_.As<StoryScreen>(Instructions).ShowCredits());
        }
    }
    // The congratulations end the game on any key, even Alt; the play-again question follows.
    Enter(Playing);
    f.m_blnShowCongrats = true;
    f.OnKeyDown(kKeyAlt, 0);
    EXPECT_FALSE(f.m_blnShowCongrats);
    EXPECT_EQ(f.m_intGameState, GameOver);
    // Nothing at all while starting.
    f.m_blnStarting = true;
    Enter(HighScoreList);
    f.OnKeyDown('A', 0);
    EXPECT_EQ(f.m_intGameState, HighScoreList);
}

// ---- Typing a name ----------------------------------------------------------------------------------

TEST_F(InputFixture, NameTakesElevenLettersDigitsOrBlanks) {
    Enter(NewPlayer);
    for (char ch : std::string("Ab-c_9 x.y!zQRSTUVW")) f.OnKeyPress(static_cast<unsigned char>(ch));
    f.OnKeyPress(0xE9);  // a letter outside A-Z
    EXPECT_EQ(f.screens_.As<NewPlayerScreen>(NewPlayer).Name(), "Abc9 xyzQRS");  // the twelfth character and the rest are ignored
    f.OnKeyPress(kKeyBackspace);
    EXPECT_EQ(f.screens_.As<NewPlayerScreen>(NewPlayer).Name(), "Abc9 xyzQR");
    f.OnKeyPress('T');
    EXPECT_EQ(f.screens_.As<NewPlayerScreen>(NewPlayer).Name(), "Abc9 xyzQRT");

    // Backspace leaves a name of blanks alone.
    f.screens_.As<NewPlayerScreen>(NewPlayer).Name() = "  ";
    f.OnKeyPress(kKeyBackspace);
    EXPECT_EQ(f.screens_.As<NewPlayerScreen>(NewPlayer).Name(), "  ");
    f.screens_.As<NewPlayerScreen>(NewPlayer).Name().clear();
    f.OnKeyPress(kKeyBackspace);
    EXPECT_EQ(f.screens_.As<NewPlayerScreen>(NewPlayer).Name(), "");

    // Only the new-player screen takes characters, and not while starting.
    f.m_blnStarting = true;
    f.OnKeyPress('A');
    f.m_blnStarting = false;
    Enter(Players);
    f.OnKeyPress('A');
    EXPECT_EQ(f.screens_.As<NewPlayerScreen>(NewPlayer).Name(), "");
}

// ---- The Beep on a change of button -----------------------------------------------------------------

struct BeepFixture : InputFixture {
    static constexpr int32_t kRate = 44100, kBeepFrames = 441;
    testing::TempFolder folder{"beep"};
    std::shared_ptr<HeadlessAudioDevice> device = std::make_shared<HeadlessAudioDevice>(kRate);
    std::unique_ptr<clsDirectSound8> ds;

    void SetUp() override {
        InputFixture::SetUp();
        testing::WriteWaveFile(SoundFilePath(folder.Path().string(), "Beep.wav"), kBeepFrames, kRate, 1,
                               [](int32_t, int32_t) -> int16_t { return 8000; });
        ds = std::make_unique<clsDirectSound8>([this](std::string&) { return device; });
        InitSounds(*ds, nullptr);
        LoadSoundEffect(*ds, kEffectBeep, folder.Path().string());
    }
    void TearDown() override {
        ReleaseSounds();
        InputFixture::TearDown();
    }
    // Moves the pointer and tells whether that started the Beep (which is then played out).
    bool MoveBeeps(int x, int y) {
        MoveTo(x, y);
        const bool beeped = device->IsVoicePlaying(g_aSounds[kEffectBeep].Voice());
        device->AdvanceFrames(2 * kBeepFrames);
        return beeped;
    }
};

TEST_F(BeepFixture, MovingBetweenButtonsBeepsOncePerChangeOfButton) {
    Enter(MainMenu);
    const Rect& b1 = f.RegionRect(MainMenu, 1);
    const Rect& b2 = f.RegionRect(MainMenu, 2);
    MoveTo(5, 5);
    EXPECT_TRUE(MoveBeeps(b1.left, b1.top));
    EXPECT_FALSE(MoveBeeps(b1.left + 10, b1.top + 3));  // within the same button
    EXPECT_FALSE(MoveBeeps(b1.right - 1, b1.bottom - 1));
    EXPECT_TRUE(MoveBeeps(b2.left, b2.top));
    EXPECT_FALSE(MoveBeeps(b2.left, b1.bottom + 5));  // between buttons: no button, no beep
    EXPECT_TRUE(MoveBeeps(b2.left, b2.top));         // the same button again after leaving it
    // On the players screen the rows have no hover and do not beep while moving.
    Enter(Players);
    MoveBeeps(5, 5);  // plays out the beep of the pointer arriving on the OK button
    EXPECT_FALSE(MoveBeeps((f.RegionRect(Players, 2).left + f.RegionRect(Players, 2).right) / 2,
                           f.RegionRect(Players, 2).top));
}

// ---- The mouse device -------------------------------------------------------------------------------

struct DeviceFixture : InputFixture {
    HeadlessMouse mouse;
    void SetUp() override {
        InputFixture::SetUp();
        f.m_fnMouseDevice = mouse.Factory();
        f.m_session.Paddles().Sprites[1]->LocationX = 288;
    }
    void Poll() { f.ReadMouse(); }
};

TEST_F(DeviceFixture, HeldMouseDrivesThePointerFromThePaddlesWithinTheScreen) {
    g_blnWindowed = false;
    Enter(MainMenu);
    ASSERT_TRUE(f.InitMouse());
    EXPECT_TRUE(mouse.Held());
    EXPECT_FALSE(f.m_blnMouseLost);
    Poll();  // no motion yet: the pointer starts over paddle 1
    EXPECT_EQ(f.PointerX(), 288);
    EXPECT_EQ(f.PointerY(), 0);

    mouse.Move(-55, 120);  // onto main-menu button 1 (233..405, 113..126)
    Poll();
    EXPECT_EQ(f.PointerX(), 233);
    EXPECT_EQ(f.PointerY(), 120);
    EXPECT_EQ(H().Region_HighLight, 1);

    // The window's own pointer events do not count while the device holds the mouse.
    g_blnWindowed = true;
    MoveTo(10, 10);
    EXPECT_EQ(f.PointerX(), 233);
    g_blnWindowed = false;

    // Clamped to the screen less the paddle's height.
    mouse.Move(5000, 5000);
    Poll();
    EXPECT_EQ(f.PointerX(), 639);
    EXPECT_EQ(f.PointerY(), 480 - 16 - 1);

    // Any of the device's buttons presses and releases.
    Enter(GetReady);
    mouse.ButtonEvent(2, true);
    Poll();
    mouse.ButtonEvent(2, false);
    Poll();
    EXPECT_EQ(f.m_intGameState, Playing);
}

TEST_F(DeviceFixture, AClickQuickerThanAFrameActsAsAClick) {
    // Full screen, at the main menu, the pointer on "Options": pressed and released within one frame.
    g_blnWindowed = false;
    Enter(MainMenu);
    ASSERT_TRUE(f.InitMouse());
    Poll();
    mouse.Move(-55, 154);  // onto button 2 (233..405, 147..160)
    Poll();
    ASSERT_EQ(H().Region_HighLight, 2);
    mouse.ButtonEvent(0, true);
    mouse.ButtonEvent(0, false);
    Poll();
    EXPECT_EQ(f.m_intGameState, Options);
}

TEST_F(DeviceFixture, FullScreenMovePointerToPutsTheDevicePositionOnTheCentre) {
    g_blnWindowed = false;
    Enter(GameOver);
    ASSERT_TRUE(f.InitMouse());
    mouse.Move(30, 40);
    Poll();
    f.MovePointerTo(f.RegionRect(ScreenRegistry::kMessageBoxSlot, 2));  // Yes: (256..322, 241..263)
    EXPECT_EQ(f.PointerX(), 284);  // 256 + 28 = 284
    EXPECT_EQ(f.PointerY(), 252);  // 241 + 11.5 = 252.5, to the even neighbour
    EXPECT_EQ(f.objMouse->lMouseX, 284);
    mouse.Move(1, 0);
    Poll();
    EXPECT_EQ(f.PointerX(), 285);
    EXPECT_EQ(f.PointerY(), 252);
}

TEST_F(DeviceFixture, InWindowThePlayHoldsTheMouseUntilEscapeOrGameOver) {
    g_blnWindowed = true;
    Enter(GetReady);
    EXPECT_FALSE(f.HasMouseDevice());
    f.SetGameState(Playing);
    EXPECT_TRUE(mouse.Held());
    f.OnKeyDown(kKeyEscape, 0);
    EXPECT_FALSE(mouse.Held());
    EXPECT_FALSE(f.HasMouseDevice());
    EXPECT_EQ(f.m_intGameState, Options);

    f.SetGameState(Playing);
    EXPECT_TRUE(mouse.Held());
    f.SetGameState(GameOver);
    EXPECT_FALSE(mouse.Held());
    // Once released, the window's events drive the pointer again.
    MoveTo(77, 88);
    EXPECT_EQ(f.PointerX(), 77);
}

TEST_F(DeviceFixture, FailureToTakeTheMouseIsLoggedAndRetriedBeforeTheNextRead) {
    testing::TempFolder folder{"mouselog"};
    const bool oldLogging = g_blnLogging;
    const std::string oldPath = DebugLog().FilePath();
    g_blnLogging = true;
    DebugLog().SetFilePath(folder.File("DebugLog.txt"));

    g_blnWindowed = false;
    Enter(MainMenu);
    mouse.SetCaptureRefused(true);
    EXPECT_FALSE(f.InitMouse());
    EXPECT_TRUE(f.m_blnMouseLost);
    EXPECT_NE(DebugLog().LastLine().find("InitMouse"), std::string::npos);
    EXPECT_FALSE(mouse.Held());
    Poll();  // still refused: nothing moves, nothing breaks
    EXPECT_TRUE(f.m_blnMouseLost);

    mouse.SetCaptureRefused(false);
    mouse.Move(10, 130);
    Poll();  // taken again first, then read
    EXPECT_FALSE(f.m_blnMouseLost);
    EXPECT_TRUE(mouse.Held());

    g_blnLogging = oldLogging;
    DebugLog().SetFilePath(oldPath);
}

}  // namespace
}  // namespace quelbrin
