#include "gameplay/simulation.h"

#include <array>

#include "core/conventions.h"
#include "core/game_globals.h"
#include "gameplay/autopilot.h"
#include "gameplay/classic_play.h"
#include "gameplay/headless_play_host.h"
#include "gameplay/paddle_stack.h"
#include "gameplay/random.h"

namespace quelbrin {
namespace {

constexpr int16_t kStateGameOver = 16;

// The three paddles as the sprite catalogue makes them: 64 x 16 at x 288.
void SetUpPaddles(std::array<cSprite, 4>& sprites, PaddleStack& stack) {
    for (size_t p = 1; p <= 3; ++p) {
        cSprite& s = sprites[p];
        s.FramesPerRow = 4;
        s.FramesTotal = 64;
        s.AnimDimensions = 0.25f;
        s.AnimDimensionsY = 0.0625f;
        s.Width = 64;
        s.Height = 16;
        s.AnimSpeed = 0.25f;
        s.LocationX = 288;
        s.RHW = 1;
        s.Color = 0xFFFFFF;
        s.ScaleSize = 1;
        s.Active = true;
        stack.sprite[p] = &s;
    }
}

class ClassicSimulatedPlay : public SimulatedPlay {
public:
    ClassicSimulatedPlay() {
        m_host.recordSounds = false;
        SetUpPaddles(m_paddleSprites, m_paddles);
        SetUpClassicBomber(m_bomber);
        m_play.AttachBomber(&m_bomber);
    }

    void NewGame(int32_t level, int16_t paddles) override {
        g_lngScore = 0;
        g_intLevel = 0;
        m_play.ResetGame();
        m_paddles.regainPoints = 0;
        m_paddles.orientation = 1;
        m_paddles.style = 1;
        m_paddles.paddles = paddles;
        PlacePaddles(m_paddles, kPaddleModeClassic);
        if (level > 1) m_play.SetScene(level);
    }
    void StartLevel(int32_t level) override {
        g_intLevel = static_cast<int16_t>(level - 1);
        m_host.ClearRecord();
        m_host.roundActive = true;
        g_intLevel = static_cast<int16_t>(g_intLevel + 1);
        m_play.InitLevel();
        m_lngStartScore = g_lngScore;
        m_lngLevel = g_intLevel;
    }
    void Frame(double elapsedMs) override {
        m_host.elapsedMs = elapsedMs;
        m_play.MoveBomber();
        if (m_host.roundActive) m_play.UpdateBombs();
        m_play.ChainExplode();
    }
    void Pass(double elapsedMs) override { m_play.DropTimer(elapsedMs); }
    bool Running() const override { return m_host.roundActive; }
    bool Won() const override { return m_host.zoomsIn > 0; }
    bool GameOver() const override { return m_host.LastState() == kStateGameOver; }
    int32_t NextLevel() const override { return std::max<int32_t>(1, g_intLevel + 1); }
    int32_t LevelPlayed() const override { return m_lngLevel; }
    void Tally(LevelReport& r) const override {
        r.score = g_lngScore;
        r.levelPoints = g_lngScore - m_lngStartScore;
        r.paddles = static_cast<int16_t>(m_paddles.ActiveCount());
        r.caught = m_state.m_tally.caught;
        r.missed = m_state.m_tally.missed;
        r.bounced = 0;
    }
    void Bombs(std::vector<const cSprite*>& bombs) const override {
        bombs.clear();
        for (const cSprite& b : m_state.m_colClassicFalling) bombs.push_back(&b);
    }
    PaddleStack& Paddles() override { return m_paddles; }

private:
    HeadlessPlayHost m_host;
    PaddleStack m_paddles;
    std::array<cSprite, 4> m_paddleSprites{};
    cSprite m_bomber;
    ClassicState m_state;
    ClassicPlay m_play{m_host, m_paddles, m_state};
    int32_t m_lngStartScore = 0;
    int32_t m_lngLevel = 0;
};

const char* ResultName(LevelResult r) {
    switch (r) {
        case LevelResult::Won: return "won";
        case LevelResult::Lost: return "lost";
        case LevelResult::Timeout: return "timeout";
    }
    return "?";
}

}  // namespace

std::unique_ptr<SimulatedPlay> MakeSimulatedPlay(const SimulationOptions& options, std::string* why) {
    if (options.mode == kModeClassic) return std::make_unique<ClassicSimulatedPlay>();
    if (why) *why = "Modern play cannot be simulated yet";
    return nullptr;
}

bool Simulation::Run(std::vector<LevelReport>& reports, PaddleTrack* record, const PaddleTrack* replay,
                     std::string* divergence, std::string* why) {
    const SimulationOptions& o = m_options;
    auto play = MakeSimulatedPlay(o, why);
    if (!play) return false;

    SeedRandom(o.seed);
    g_sngFrameFactor = o.frameFactor;
    const double frameMs = 1000.0 / 61.0 * o.frameFactor;
    double elapsed = 0;
    m_lngFrames = 0;
    Autopilot autopilot;
    std::vector<const cSprite*> bombs;
    PaddleStack& paddles = play->Paddles();

    play->NewGame(o.level, o.paddles);
    int32_t level = o.level;
    for (int32_t k = 0; k < o.count; ++k) {
        play->StartLevel(level);
        LevelReport report;
        report.level = play->LevelPlayed();
        while (play->Running() && report.frames < o.maxFrames) {
            // The player moves the paddles between two frames, as the mouse does.
            float x = paddles.Paddle(1)->LocationX;
            if (replay) {
                if (static_cast<size_t>(m_lngFrames) >= replay->x.size()) {
                    if (divergence) *divergence = "the recording ends before frame " + std::to_string(m_lngFrames + 1);
                    return true;
                }
                x = replay->x[static_cast<size_t>(m_lngFrames)];
            } else if (o.player == SimPlayer::Autopilot) {
                play->Bombs(bombs);
                x = autopilot.Step(paddles, bombs, o.frameFactor);
            }
            MovePaddlesTo(paddles, PaddleXForPointer(x, play->Mirrored()));

            play->Frame(elapsed);
            play->Pass(elapsed);
            elapsed = NearestInt(elapsed + frameMs);
            ++report.frames;
            ++m_lngFrames;
            if (record) {
                record->x.push_back(x);
                record->score.push_back(g_lngScore);
            }
            if (replay && replay->score[static_cast<size_t>(m_lngFrames - 1)] != g_lngScore) {
                if (divergence)
                    *divergence = "the replay departs from the recording at frame " + std::to_string(m_lngFrames) +
                                  ": score " + std::to_string(g_lngScore) + ", recorded " +
                                  std::to_string(replay->score[static_cast<size_t>(m_lngFrames - 1)]);
                return true;
            }
        }
        report.result = play->Running() ? LevelResult::Timeout : play->Won() ? LevelResult::Won : LevelResult::Lost;
        play->Tally(report);
        reports.push_back(report);
        if (report.result == LevelResult::Timeout || play->GameOver()) break;
        level = play->NextLevel();
    }
    if (replay && divergence && divergence->empty() && static_cast<size_t>(m_lngFrames) != replay->x.size())
        *divergence = "the replay ends at frame " + std::to_string(m_lngFrames) + ", the recording at frame " +
                      std::to_string(replay->x.size());
    return true;
}

std::string FormatLevelReport(const LevelReport& r) {
    return "level=" + std::to_string(r.level) + " result=" + ResultName(r.result) + " frames=" +
           std::to_string(r.frames) + " score=" + std::to_string(r.score) + " level_points=" +
           std::to_string(r.levelPoints) + " paddles=" + std::to_string(r.paddles) + " caught=" +
           std::to_string(r.caught) + " missed=" + std::to_string(r.missed) + " bounced=" + std::to_string(r.bounced);
}

}  // namespace quelbrin
