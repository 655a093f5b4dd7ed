// The keyboard beside the mouse: the paddles under held keys, Space as a click in play, and the focus
// that walks the menus' and message boxes' buttons.
#include <gtest/gtest.h>

#include <vector>

#include "platform/system.h"
#include "presentation/info_text.h"
#include "input/paddle_key_drive.h"
#include "support/menu_fixture.h"
#include "shell/screens/new_player_screen.h"
#include "shell/screens/story_screen.h"
#include "shell/screens/options_screen.h"

namespace quelbrin {
namespace {

// Frames of holding a key until the stack has moved the given distance.
int FramesToCover(float distance, float factor = 1.0f) {
    PaddleKeyDrive drive;
    drive.Press(1);
    float covered = 0;
    int frames = 0;
    while (covered < distance && frames < 1000) {
        covered += drive.Step(factor);
        ++frames;
    }
    return frames;
}

TEST(PaddleKeyDrive, ATapMovesAFewPixelsAndHoldingReachesFullSpeedInAQuarterSecond) {
    PaddleKeyDrive drive;
    drive.Press(-1);
    EXPECT_FLOAT_EQ(drive.Step(1.0f), -PaddleKeyDrive::kStartSpeed);  // one frame: a few pixels
    drive.Release(-1);
    EXPECT_EQ(drive.Step(1.0f), 0.0f);
    EXPECT_FALSE(drive.Active());

    // A quarter of a second of holding (15 frames at 61 a second) and the speed is full, not before.
    drive.Press(1);
    float speed = 0;
    for (int frame = 1; frame <= 17; ++frame) {
        speed = drive.Step(1.0f);
        if (frame == 14) {
            EXPECT_LT(speed, PaddleKeyDrive::kFullSpeed);
        }
    }
    EXPECT_FLOAT_EQ(speed, PaddleKeyDrive::kFullSpeed);
    // Turning starts again from the starting speed.
    drive.Press(-1);
    drive.Release(1);
    EXPECT_FLOAT_EQ(drive.Step(1.0f), -PaddleKeyDrive::kStartSpeed);
}

TEST(PaddleKeyDrive, HeldTheStackCrossesThePlayfieldInAboutSixTenthsOfASecond) {
    // 540 pixels from edge to edge: about 0.6 s at full speed, plus the quarter second of speeding up.
    const double seconds = FramesToCover(540.0f) / 61.0;
    EXPECT_GT(seconds, 0.6);
    EXPECT_LT(seconds, 0.75);
    // The frame factor scales each step: at half the frame rate the time is the same.
    EXPECT_NEAR(FramesToCover(540.0f, 2.0f) * 2 / 61.0, seconds, 2.0 / 61.0);
}

TEST(PaddleKeyDrive, TheStickSetsTheSpeedByItsDeflectionAndKeysComeFirst) {
    PaddleKeyDrive drive;
    drive.Stick(0.5f);
    EXPECT_FLOAT_EQ(drive.Step(1.0f), 0.5f * PaddleKeyDrive::kFullSpeed);
    drive.Press(-1);
    EXPECT_FLOAT_EQ(drive.Step(1.0f), -PaddleKeyDrive::kStartSpeed);
    drive.Stop();
    EXPECT_FALSE(drive.Active());
    EXPECT_EQ(drive.Step(1.0f), 0.0f);
}

struct Keyboard : testing::MenuFixture {
    void SetUp() override {
        MenuFixture::SetUp();
        for (size_t i = 1; i <= 3; ++i) f.m_session.Paddles().Sprites[i] = testing::MakeSheetSprite(288, 400, 64, 16);
        g.system.OnPump = nullptr;  // the tests answer with keys
    }
    void TearDown() override {
        f.m_session.Paddles().m_blnMirrored = false;
        MenuFixture::TearDown();
    }
    void Enter(int16_t state) {
        f.SetGameState(state);
        f.ResetHighlightAndPanel();
    }
    float StackX() const { return f.m_session.Paddles().Sprites[1]->LocationX; }
    int Focus() const { return f.FocusedRegion(); }
};

TEST_F(Keyboard, HeldArrowsMoveThePaddlesMirroredLevelsMirrorThemAndReleaseStops) {
    const struct {
        bool mirrored;
        int key;
        float sign;  // which way the stack goes
    } table[] = {{false, kKeyRight, 1}, {false, kKeyLeft, -1}, {true, kKeyRight, -1}, {false, kKeyD, 1}, {true, kKeyA, 1}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.key);
        Enter(GetReady);
        f.m_session.Paddles().m_blnMirrored = row.mirrored;
        f.MovePaddles(288, 0);
        const float start = StackX();
        g.system.KeyDown(row.key);
        g.RunFrames(10);
        const float moved = StackX() - start;
        EXPECT_GT(moved * row.sign, 20.0f);
        g.system.KeyUp(row.key);
        g.RunFrames(1);
        const float stopped = StackX();
        g.RunFrames(5);
        EXPECT_EQ(StackX(), stopped);
    }
}

TEST_F(Keyboard, KeysAndTheMouseMixWhicheverMovedLastDrives) {
    Enter(GetReady);
    f.DispatchMouseMove(100, 300);  // the mouse puts the stack at 100
    ASSERT_EQ(StackX(), 100);
    g.system.KeyDown(kKeyRight);
    g.RunFrames(1);
    EXPECT_EQ(StackX(), 100 + PaddleKeyDrive::kStartSpeed);  // the keys go on from there
    g.system.KeyUp(kKeyRight);
    g.RunFrames(1);
    f.DispatchMouseMove(400, 300);
    EXPECT_EQ(StackX(), 400);
}

TEST_F(Keyboard, SpaceOrEnterIsAClickInPlayButAHeldKeyRepeatsNothing) {
    Enter(GetReady);
    f.OnKeyDown(kKeySpace, 0);
    EXPECT_EQ(f.m_intGameState, Playing);

    Enter(GetReady);
    f.m_ablnKeyHeld[kKeyReturn] = true;  // held since before: the system's repeat
    f.OnKeyDown(kKeyReturn, 0);
    EXPECT_EQ(f.m_intGameState, GetReady);
    f.OnKeyUp(kKeyReturn, 0);
    f.OnKeyDown(kKeyReturn, 0);
    EXPECT_EQ(f.m_intGameState, Playing);

    Enter(LevelComplete);
    f.OnKeyUp(kKeyReturn, 0);
    f.OnKeyDown(kKeyReturn, 0);
    EXPECT_EQ(f.m_intGameState, GetReady);  // on to the next level
}

TEST_F(Keyboard, FocusWalksEveryScreensButtonsInOrder) {
    StorePlayers({"Ada"});
    const struct {
        int16_t state;
        std::vector<int> order;
    } table[] = {
        {MainMenu, {1, 2, 3, 4, 5, 6}},
        {Options, {3, 2, 4, 5, 6, 1, 7}},
        {Players, {1, 2, 3, 4, 5, 11, 13, 12}},
        {NewPlayer, {1, 2, 3}},
        {LevelSelect, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.state);
        Enter(row.state);
        std::vector<int> walked;
        for (size_t i = 0; i <= row.order.size(); ++i) {
            f.OnKeyDown(kKeyTab, 0);
            f.OnKeyUp(kKeyTab, 0);
            walked.push_back(Focus());
            // The pointer rests on the focused button, so a click there would press the same one.
            EXPECT_EQ(f.ScreenOf(row.state).FindRegion({walked.back()}, f.PointerX(), f.PointerY()), walked.back());
        }
        std::vector<int> want = row.order;
        want.push_back(row.order.front());  // round again
        EXPECT_EQ(walked, want);
        // Up goes back the same way.
        f.OnKeyDown(kKeyUp, 0);
        f.OnKeyUp(kKeyUp, 0);
        EXPECT_EQ(Focus(), row.order.back());
    }
}

TEST_F(Keyboard, EnterPressesTheFocusedButton) {
    Enter(MainMenu);
    f.OnKeyDown(kKeyDown, 0);
    f.OnKeyDown(kKeyDown, 0);  // the system's repeat steps once more
    f.OnKeyUp(kKeyDown, 0);
    ASSERT_EQ(Focus(), 2);
    f.OnKeyDown(kKeyReturn, 0);
    EXPECT_EQ(f.m_intGameState, Options);
}

TEST_F(Keyboard, EveryMessageBoxCanBeAnsweredAndAHeldKeyDoesNotAnswerIt) {
    struct Case {
        int16_t buttons, defaultButton;
        std::vector<int> keys;
        int16_t answer;
    };
    const Case cases[] = {
        {kButtonsOk, 0, {kKeyReturn}, kMsgOk},
        {kButtonsYesNo, 0, {kKeySpace}, kMsgYes},
        {kButtonsYesNo, 0, {kKeyRight, kKeyRight, kKeyReturn}, kMsgNo},
        {kButtonsYesNo, 3, {kKeyReturn}, kMsgNo},  // the default button is focused
        {kButtonsYesNoCancel, 0, {kKeyTab, kKeyTab, kKeyTab, kKeyReturn}, kMsgCancel},
        {kButtonsYesNoCancel, 0, {kKeyLeft, kKeyReturn}, kMsgCancel},
    };
    Enter(MainMenu);
    for (const Case& c : cases) {
        for (int key : c.keys) g.system.Key(key);
        EXPECT_EQ(g.Ask("?", c.buttons, c.defaultButton), c.answer);
    }
    // Enter held from before the box: its repeats do not answer; a new press does.
    f.m_ablnKeyHeld[kKeyReturn] = true;
    g.system.KeyDown(kKeyReturn);
    g.system.Key(kKeyRight);
    g.system.Key(kKeyRight);
    g.system.KeyUp(kKeyReturn);
    g.system.Key(kKeyReturn);
    EXPECT_EQ(g.Ask("?", kButtonsYesNo), kMsgNo);
}

TEST_F(Keyboard, TheStickSteersThePaddlesByItsDeflectionAndStopsAtRest) {
    Enter(GetReady);
    f.MovePaddles(200, 0);
    g.system.Stick(0.5f);
    g.RunFrames(10);
    EXPECT_NEAR(StackX(), 200 + 10 * 0.5f * PaddleKeyDrive::kFullSpeed, 10 * 0.1);  // frame factors near 1
    g.system.Stick(0);
    g.RunFrames(1);
    const float rest = StackX();
    g.RunFrames(5);
    EXPECT_EQ(StackX(), rest);
}

TEST_F(Keyboard, WithoutAKeyboardTheNameFieldGivesANumberedName) {
    StorePlayers({"Player 1"});
    Enter(NewPlayer);
    f.OnKeyDown(kKeyReturn, 0);  // on the name field (the first in the order)
    f.OnKeyUp(kKeyReturn, 0);
    EXPECT_EQ(f.screens_.As<NewPlayerScreen>(NewPlayer).Name(), "Player 2");
    f.OnKeyDown(kKeyReturn, 0);  // a name there: Enter is OK
    f.OnKeyUp(kKeyReturn, 0);
    EXPECT_EQ(ListedPlayers(), (std::vector<std::string>{"Player 1", "Player 2"}));
}

TEST_F(Keyboard, TheMouseSpeedSettingIsAPercentageFrom25To400) {
    const struct {
        const char* stored;
        int32_t want;
    } table[] = {{"", 100}, {"100", 100}, {"250", 250}, {"10", 25}, {"1000", 400}, {"fast", 100}, {"-50", 100}};
    for (const auto& row : table) {
        g_objDataFile.SaveSetting("Options", "MouseSpeed", Variant::String(row.stored));
        EXPECT_EQ(f.MouseSpeedSetting(), row.want) << row.stored;
    }
    g_objDataFile.SaveSetting("Options", "MouseSpeed", Variant::String("200"));
    ASSERT_TRUE(f.InitMouse());
    EXPECT_EQ(f.objMouse->MotionPercent, 200);
}

// A screen entered by keys shows where the keys stand (Escape from play: Play on the options); entered
// by the mouse it shows nothing until hovered, as ever.
TEST_F(Keyboard, AScreenEnteredByKeysShowsItsDefaultFocus) {
    const struct {
        int16_t state;
        int focus;
        int mouseFocus;  // where the screen puts the pointer itself on entry, hovering there
    } table[] = {{MainMenu, 1, 1}, {Options, 7, 0}, {Players, 12, 12}, {NewPlayer, 1, 0}, {LevelSelect, 11, 11}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.state);
        f.m_blnKeysLastUsed = true;
        f.SetGameState(row.state);
        EXPECT_EQ(Focus(), row.focus);
        f.OnMouseDown(kButtonLeft, 0, 2, 2);  // a click on nothing: the mouse is in use
        f.SetGameState(row.state);
        EXPECT_EQ(Focus(), row.mouseFocus);
    }
    // Escape in play goes to the options with Play focused.
    Enter(GetReady);
    f.OnKeyDown(kKeyEscape, 0);
    ASSERT_EQ(f.m_intGameState, Options);
    EXPECT_EQ(Focus(), 7);
}

// The check boxes and sliders show the focus as plainly as a button: a mark over the control's whole
// line, its label included.
TEST_F(Keyboard, TheOptionsFocusMarkIsAsLargeAsAButtons) {
    Enter(Options);
    for (int region : {2, 3, 4, 5, 6}) {
        SCOPED_TRACE(region);
        f.FocusOn(region);
        const cSprite& h = *f.m_objSprites.m_sprHighlight;
        ASSERT_TRUE(h.Active);
        EXPECT_EQ(Focus(), region);
        EXPECT_GE(h.Width, 60.0f);
        EXPECT_GE(h.Height, 14.0f);
        // The control itself lies inside the mark.
        const Rect& r = f.RegionRect(Options, region);
        EXPECT_LE(h.LocationX, r.left);
        EXPECT_GE(h.LocationX + h.Width, r.right);
    }
}

// A pointer that moves over nothing (or leaves the window) keeps the keys' focus where it was: the next
// arrow goes on from there. Hovering a control takes the highlight back for the mouse.
TEST_F(Keyboard, ThePointerOverNothingLeavesTheFocusWhereItWas) {
    Enter(MainMenu);
    for (int i = 0; i < 3; ++i) f.OnKeyDown(kKeyDown, 0), f.OnKeyUp(kKeyDown, 0);
    ASSERT_EQ(Focus(), 3);
    f.OnMouseMove(0, 0, 5, 5);
    EXPECT_EQ(Focus(), 3);
    f.OnKeyDown(kKeyDown, 0);
    f.OnKeyUp(kKeyDown, 0);
    EXPECT_EQ(Focus(), 4);
    const Rect& first = f.RegionRect(MainMenu, 1);
    f.OnMouseMove(0, 0, static_cast<float>(first.left + 3), static_cast<float>(first.top + 3));
    EXPECT_EQ(Focus(), 1);
    f.OnMouseMove(0, 0, 5, 5);  // hovered by the mouse: off the buttons it goes out, as ever
    EXPECT_EQ(Focus(), 0);

    // The game-over question: Yes focused, the mouse moved away, Right moves to No.
    g.system.MouseMove(3, 3);
    g.system.Key(kKeyRight);
    g.system.Key(kKeyReturn);
    EXPECT_EQ(g.Ask("Play again?", kButtonsYesNo, 2), kMsgNo);
}

// The calls to action speak of the device in use: a click for the mouse, Enter for the keys and pad;
// the screens that go back to the menu say so.
TEST_F(Keyboard, CallsToActionFollowTheDeviceLastUsed) {
    f.OnMouseDown(kButtonLeft, 0, 2, 2);
    EXPECT_EQ(f.CallToAction(info::kClickToContinue), info::kClickToContinue);
    EXPECT_EQ(f.CallToAction(info::kClickToMenu), "(Click to return to the menu)");
    f.OnKeyDown(kKeyAlt, 0);
    EXPECT_EQ(f.CallToAction(info::kClickToContinue), info::kKeyToContinue);
    EXPECT_EQ(f.CallToAction(info::kClickToMenu), "(Press Enter to return to the menu)");
    EXPECT_EQ(f.CallToAction(info::kClickToBegin), info::kKeyToBegin);
    EXPECT_EQ(f.CallToAction("Level 3 Complete!"), "Level 3 Complete!");
}

// The instructions' credits are reached by keys as "Credits >" is by the mouse: Right turns to them, any
// other key goes back to the menu.
TEST_F(Keyboard, RightTurnsTheInstructionsToTheCreditsAndAnyOtherKeyLeaves) {
    f.SetGameState(Instructions);
    f.OnKeyDown(kKeyRight, 0);
    EXPECT_EQ(f.m_intGameState, Instructions);
    EXPECT_TRUE(f.screens_.As<StoryScreen>(Instructions).ShowCredits());
    f.OnKeyDown(kKeyReturn, 0);
    EXPECT_EQ(f.m_intGameState, MainMenu);
    EXPECT_FALSE(f.screens_.As<StoryScreen>(Instructions).ShowCredits());
}

TEST_F(Keyboard, LeftAndRightMoveAFocusedVolumeSlider) {
    Enter(Options);
    f.screens_.As<OptionsScreen>(Options).InitVolumeSliders();
    for (int i = 0; i < 3; ++i) f.OnKeyDown(kKeyTab, 0), f.OnKeyUp(kKeyTab, 0);
    ASSERT_EQ(Focus(), 4);  // the music slider
    const std::string before = Stored("Options", "VolMusic");
    f.OnKeyDown(kKeyLeft, 0);
    f.OnKeyUp(kKeyLeft, 0);
    EXPECT_NE(Stored("Options", "VolMusic"), before);
    EXPECT_EQ(Focus(), 4);
}

}  // namespace
}  // namespace quelbrin
