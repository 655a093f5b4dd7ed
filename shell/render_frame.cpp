// One frame: the device check, the background quad, every layer in its fixed order, the frame rate.
#include "persistence/debug_log.h"
#include "core/conventions.h"
#include "presentation/info_text.h"
#include "shell/frm_main.h"

namespace quelbrin {

void frmMain::InitGeometry() {
    DebugLog().WriteToLog("In InitGeometry");
    BuildBackgroundQuad();
}

void frmMain::BuildBackgroundQuad() {
    // Bottom-left, top-left, bottom-right, top-right, as a two-triangle strip.
    const float xy[4][4] = {{0, 480, 0, 1}, {0, 0, 0, 0}, {640, 480, 1, 1}, {640, 0, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        ScreenVertex& v = m_aBackgroundQuad[i];
        v.x = xy[i][0];
        v.y = xy[i][1];
        v.z = 0;
        v.rhw = 1.0f;
        v.diffuse = 0x00FFFFFF;
        v.specular = 0;
        v.u = xy[i][2];
        v.v = xy[i][3];
    }
}

void frmMain::RenderScene() {
    GraphicsDevice* device = m_platform.device;
    if (!device) return;
    // The step being run, logged with an error: 1 device check, 2 minimised, 3 background, 4 sprites,
    // 5 frame rate, 6 present.
    int32_t lngLine = 1;
    try {
        switch (device->TestCooperativeLevel()) {
            case CooperativeLevel::Lost:
                KillMouse();
                m_blnBackBufferHeld = false;
                return;
            case CooperativeLevel::NeedsReset:
                m_blnBackBufferHeld = false;
                if (ResetDevice() != kTrue) return;
                break;
            case CooperativeLevel::Ready:
                break;
        }
        lngLine = 2;
        if (m_platform.window && m_platform.window->Minimized()) return;

        lngLine = 3;
        device->BeginScene();
        device->SetTexture(m_objBackgrounds.m_texBackground);
        device->SetAlphaBlend(false);
        device->DrawQuad(m_aBackgroundQuad);

        lngLine = 4;
        RenderSprites();

        lngLine = 5;
        frameRate_.Draw(*device);
        lngLine = 6;
        device->EndScene();
        device->Present();
    } catch (const GameError& e) {
        DebugLog().WriteError("RenderScene", e.Number(), e.Description(), lngLine);
        m_platform.system->Beep();
    } catch (const std::exception& e) {
        // Any other failure costs this frame too, never the loop.
        DebugLog().WriteError("RenderScene", 0, e.what(), lngLine);
        m_platform.system->Beep();
    }
}

void frmMain::RenderSprites() {
    int32_t lngLine = 1;  // the numbered step being run, logged with an error
    try {
        // 1. Demo timing: a new demo level every five seconds' worth of frames.
        if (m_blnDemo && demo_.LevelOver(m_lngFrameNumber, frameRate_.Rate())) {
            if (demo_.NextLevel(m_session.Progress().Level)) {
                InitLevel();
                PlayMusic(m_intMusicTrack);
                demo_.LevelStarted(m_lngFrameNumber);
            } else {
                EndDemo();
            }
        }

        // 2. Slide and scroll steps for this frame.
        lngLine = 2;
        scroll_.UpdateScrollSteps(clock_.Factor());

        // 3. Updates, unless paused.
        lngLine = 3;
        if (!m_blnPaused) {
            UpdateBackground();
            // The frame of play: AnimateObstacles, MoveDemoPaddles, MoveClassicBomber or MoveBombers,
            // UpdateModerBombs or UpdateClassicBombs (ShrinkLeftoverBombs between levels), UpdateSplash,
            // UpdateExplosions, ChainExplodeBombs; the simulator plays the same.
            m_session.AttachClassicBomber(m_objSprites.m_sprClassicBomber.get());
            const bool recorded = m_recorder.Active();
            if (recorded) m_recorder.Frame(clock_.PassTicks(), clock_.Factor());
            m_session.Frame({g_intMode, m_blnRoundActive, m_blnDemo, m_blnSuspended, clock_.Factor()});
            if (recorded) m_recorder.Score(m_session.Progress().Score);
            AnimateMenuOverlays();
        }

        // 4. Background layers and the score-panel labels.
        lngLine = 4;
        DrawBackgroundLayers();

        // 5. Gameplay sprites.
        lngLine = 5;
        if (g_intMode == kModeClassic) {
            DrawClassicBombs();
            DrawClassicBomber();
        } else {
            if (LevelHasShields()) {
                DrawActiveBombs();
                if (!m_blnHideObstacles) DrawObstacles();
            } else {
                if (!m_blnHideObstacles) DrawObstacles();
                DrawActiveBombs();
            }
            DrawBombers();
        }

        // 6. Screens, effects, panel and pointer.
        lngLine = 6;
        DrawMenuScreens();
        UpdateSparks();
        DrawSparks();
        DrawPaddles();
        UpdateLossFlash();
        DrawLossFlash();
        DrawSplash();
        DrawScore(m_session.Progress().Score);
        DrawLevelNumber();
        DrawBombCount();
        DrawGetReady();
        DrawGameOver();
        DrawHighScores();
        DrawInstructions();
        DrawCongrats();
        DrawExplosions();
        DrawPauseBox();
        ZoomLevelIn();
        ZoomLevelOut();
        DrawReplayMark();
        DrawPointer();

        // 7. The demo caption.
        lngLine = 7;
        if (m_blnDemo) DrawDemoCaption();
    } catch (const GameError& e) {
        DebugLog().WriteError("RenderSprites", e.Number(), e.Description(), lngLine);
    } catch (const std::exception& e) {
        DebugLog().WriteError("RenderSprites", 0, e.what(), lngLine);
    }
}

void frmMain::EndDemo() {
    m_blnShowPaddles = false;
    ResetGame();
    m_blnDemo = false;
    g_intMode = demo_.m_intSavedMode;
    m_session.Progress().Score = 0;
    SetGameState(GameOver);
    SetGameState(MainMenu);
}

void frmMain::DrawDemoCaption() {
    if (m_objSprites.m_sprPanel) {
        cSprite& p = *m_objSprites.m_sprPanel;
        const float width = static_cast<float>(MeasureString(m_session.Play().m_strLevelCaption) + 20);
        const float saveX = p.LocationX, saveY = p.LocationY, saveW = p.Width, saveH = p.Height;
        const float saveFrame = p.FrameCurrent;
        p.FrameCurrent = 8;
        p.Width = width;
        p.Height = 43;
        p.LocationX = 317 - width / 2;
        p.LocationY = 212;
        p.SetVertexes();
        p.Render();
        p.LocationX = saveX;
        p.LocationY = saveY;
        p.Width = saveW;
        p.Height = saveH;
        p.FrameCurrent = saveFrame;
        p.SetVertexes();
    }
    DrawString(m_session.Play().m_strLevelCaption, 317, 216, 2, 0xFFFF00);
    DrawString(CallToAction(m_blnFirstVisit ? info::kClickToBegin : info::kClickToResume), 317, 236, 2, info::kAction);
}

}  // namespace quelbrin
