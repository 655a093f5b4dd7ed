#include "gameplay/simulation.h"

#include <algorithm>

#include "core/conventions.h"
#include "core/game_globals.h"
#include "gameplay/autopilot.h"
#include "gameplay/classic_play.h"
#include "gameplay/game_recording.h"
#include "gameplay/headless_play_host.h"
#include "gameplay/modern_play.h"
#include "gameplay/player_model.h"
#include "gameplay/play_session.h"
#include "core/random.h"

namespace quelbrin {
namespace {

// The three paddles as the sprite catalogue makes them: 64 x 16 at x 288.
void MakePaddles(cPaddleStack& stack) {
    for (size_t p = 1; p <= 3; ++p) {
        auto s = std::make_unique<cSprite>();
        s->FramesPerRow = 4;
        s->FramesTotal = 64;
        s->AnimDimensions = 0.25f;
        s->AnimDimensionsY = 0.0625f;
        s->Width = 64;
        s->Height = 16;
        s->AnimSpeed = 0.25f;
        s->LocationX = 288;
        s->RHW = 1;
        s->Color = 0xFFFFFF;
        s->ScaleSize = 1;
        s->Active = true;
        stack.Sprites[p] = std::move(s);
    }
}

// What the two modes share: the host and the session with its paddles, and a new game's reset.
class SimulatedPlayBase : public SimulatedPlay {
public:
    SimulatedPlayBase(float frameFactor, int16_t mode) : m_mode(mode) {
        // Every step of play is scaled by the host's factor, as the game's by the frame loop's.
        m_host.factor = frameFactor;
        m_host.recordSounds = false;
        m_host.play = &m_session.Play();
        MakePaddles(m_session.Paddles());
    }
    void NewGame(int32_t, int16_t paddles) override { m_session.ResetGame(m_mode, paddles); }
    // The frame of play the game's frame runs, with the scenery's drift of the attractor before it.
    // The explosion pieces stay put: nothing shows them here. Note that a burst is not spawned while
    // too many pieces are about, and a burst's pieces draw from play's random stream, so on a level
    // where the bomber is hit often (level 14) the game, whose pieces fly off and age, draws more
    // than the simulator; so does a level with many sparks, which age only as the game draws them.
    void Frame(double elapsedMs) override {
        PlayRandom play;
        m_host.elapsedMs = elapsedMs;
        m_session.MoveAttractor(m_host.factor);
        PlayFrame frame{m_mode, m_host.roundActive, false, false, m_host.factor};
        frame.burstsFly = m_blnAsShown;
        m_session.Frame(frame);
        if (m_blnAsShown) {
            // The sparks move and age as the window draws them.
            m_session.Effects().UpdateSparks(m_host.factor);
            m_session.Effects().AgeSparks();
        }
    }
    void PlayAsShown() override { m_blnAsShown = true; }
    int ClicksToNextLevel() const override { return 1; }
    PlaySession& Session() override { return m_session; }
    void Pass(double elapsedMs) override { m_session.RunDropTimers(m_mode, m_host.roundActive, elapsedMs); }
    double NextDropMs(double nowMs) const override { return m_session.NextDropMs(m_mode, m_host.roundActive, nowMs); }
    cPaddleStack& Paddles() override { return m_session.Paddles(); }
    bool Running() const override { return m_host.roundActive; }
    bool GameOver() const override {
        const HeadlessScreen last = m_host.LastScreen();
        return last == HeadlessScreen::GameOver || last == HeadlessScreen::Congratulations;
    }
    int32_t NextLevel() const override { return std::max<int32_t>(1, m_session.Level() + 1); }
    int32_t Score() const override { return m_session.Progress().Score; }

protected:
    int16_t ActivePaddles() const {
        int16_t n = 0;
        for (int p = 1; p <= 3; ++p) n = static_cast<int16_t>(n + (m_session.Paddles().Paddle(p)->Active ? 1 : 0));
        return n;
    }

    int16_t m_mode;
    bool m_blnAsShown = false;
    HeadlessPlayHost m_host;
    PlaySession m_session{m_host, m_host};
};

class ClassicSimulatedPlay : public SimulatedPlayBase {
public:
    explicit ClassicSimulatedPlay(float frameFactor) : SimulatedPlayBase(frameFactor, kModeClassic) {
        SetUpClassicBomber(m_bomber, m_host);
        m_session.AttachClassicBomber(&m_bomber);
    }
    void NewGame(int32_t level, int16_t paddles) override {
        SimulatedPlayBase::NewGame(level, paddles);
        if (level > 1) m_session.SetClassicScene(static_cast<int16_t>(level));
    }
    bool StartLevel(int32_t level) override {
        // The click on the get-ready screen: the level number goes up by one and the bombs are built.
        GameProgress& progress = m_session.Progress();
        progress.Level = static_cast<int16_t>(level - 1);
        m_host.ClearRecord();
        m_host.roundActive = true;
        progress.Level = static_cast<int16_t>(progress.Level + 1);
        m_session.InitClassicLevel();
        m_lngStartScore = m_session.Progress().Score;
        m_lngLevel = m_session.Level();
        return true;
    }
    bool Won() const override { return m_host.zoomsIn > 0; }
    int32_t LevelPlayed() const override { return m_lngLevel; }
    void Tally(LevelReport& r) const override {
        r.score = m_session.Progress().Score;
        r.levelPoints = m_session.Progress().Score - m_lngStartScore;
        r.paddles = ActivePaddles();
        r.caught = m_session.Classic().m_tally.caught;
        r.missed = m_session.Classic().m_tally.missed;
        r.bounced = 0;
    }
    void Bombs(std::vector<const cSprite*>& bombs) const override {
        bombs.clear();
        for (const cSprite& b : m_session.Classic().m_colClassicFalling) bombs.push_back(&b);
    }

private:
    cSprite m_bomber;
    int32_t m_lngStartScore = 0;
    int32_t m_lngLevel = 0;
};

class ModernSimulatedPlay : public SimulatedPlayBase {
public:
    ModernSimulatedPlay(const cLevelFile* levels, int16_t paddles, float frameFactor)
        : SimulatedPlayBase(frameFactor, kModeModern), m_intPaddles(paddles) {
        m_session.Play().LevelFile = levels;
    }
    bool StartLevel(int32_t level) override {
        cPlay& play = m_session.Play();
        m_session.Progress().Level = static_cast<int16_t>(level);
        m_host.ClearRecord();
        play.m_tally = {};
        if (!m_session.InitModernLevel(false, 0)) return false;
        // The get-ready screen: the level's counters start at 0 and its paddles are placed.
        play.m_lngLevelPoints = 0;
        play.m_lngBombsCaught = play.m_lngBonusPoints = play.m_lngBombsMissed = play.m_lngPointsMissed = 0;
        if (m_intPaddles > 0) play.Paddles.m_intPaddles = m_intPaddles;
        m_session.SetPaddleOrientation(kModeModern);
        m_host.roundActive = true;
        return true;
    }
    bool Won() const override {
        const HeadlessScreen last = m_host.LastScreen();
        return last == HeadlessScreen::LevelComplete || last == HeadlessScreen::BonusSummary ||
               last == HeadlessScreen::Congratulations;
    }
    int32_t LevelPlayed() const override { return m_session.Play().LevelToPlayNumber(); }
    // From the level-complete or bonus screen to the next level's get-ready, then into play.
    int ClicksToNextLevel() const override {
        const HeadlessScreen last = m_host.LastScreen();
        return last == HeadlessScreen::LevelComplete || last == HeadlessScreen::BonusSummary ? 2 : 1;
    }
    void Tally(LevelReport& r) const override {
        const cPlay& play = m_session.Play();
        r.score = m_session.Progress().Score;
        r.levelPoints = play.m_lngLevelPoints;
        r.paddles = ActivePaddles();
        r.caught = play.m_tally.caught;
        r.missed = play.m_tally.missed;
        r.bounced = play.m_tally.bounced;
    }
    void Bombs(std::vector<const cSprite*>& bombs) const override {
        bombs.clear();
        for (const auto& d : m_session.Play().m_colDroppers)
            for (const cSprite& b : d->ActiveBombs) bombs.push_back(&b);
    }
    bool Mirrored() const override { return m_session.Paddles().m_blnMirrored; }
    void Targets(std::vector<float>& x, std::vector<float>& y) const override {
        x.clear();
        y.clear();
        for (const auto& d : m_session.Play().m_colDroppers)
            if (d->IsTarget && d->Sprite && d->Sprite->Active) {
                x.push_back(d->Sprite->CenterX());
                y.push_back(d->Sprite->CenterY());
            }
    }

private:
    int16_t m_intPaddles;
};

std::string LossFrames(const std::vector<int64_t>& frames) {
    if (frames.empty()) return "none";
    std::string text;
    for (const int64_t f : frames) text += (text.empty() ? "" : ",") + std::to_string(f);
    return text;
}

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
    if (options.mode == kModeClassic) return std::make_unique<ClassicSimulatedPlay>(options.frameFactor);
    if (!options.levels) {
        if (why) *why = "Modern play needs a level file";
        return nullptr;
    }
    return std::make_unique<ModernSimulatedPlay>(options.levels, options.paddles, options.frameFactor);
}

bool Simulation::Run(std::vector<LevelReport>& reports, PaddleTrack* record, const PaddleTrack* replay,
                     std::string* divergence, std::string* why) {
    const SimulationOptions& o = m_options;
    auto play = MakeSimulatedPlay(o, why);
    if (!play) return false;

    SeedRandom(o.seed);
    const double frameMs = 1000.0 / 61.0 * o.frameFactor;
    double elapsed = 0;
    m_lngFrames = 0;
    Autopilot autopilot;
    HumanPlayer human({o.reactionMs, o.maxSpeed, o.aimNoise}, o.seed, o.frameFactor);
    Sight sight;
    std::vector<const cSprite*> bombs;
    cPaddleStack& paddles = play->Paddles();
    const int16_t mode = o.mode;

    // A game's recording counts the loop's clock in milliseconds: every time the run keeps is a whole one.
    GameRecorder* const recorder = m_recorder;
    PlaySession* const session = recorder ? &play->Session() : nullptr;
    auto ticksOf = [](double ms) { return static_cast<uint64_t>(ms); };
    // A pass whose drop timers fire, as the game's loop records it.
    auto pass = [&](double ms) {
        if (recorder && session->DropDue(mode, play->Running(), ms)) recorder->Drop(ticksOf(ms));
        play->Pass(ms);
    };

    // The loop sleeps until the next frame is due, waking on the way for the drop timers.
    bool asleep = false;
    auto sleepToNextFrame = [&] {
        const double nextFrame = NearestInt(elapsed + frameMs);
        for (double wake = play->NextDropMs(elapsed); wake < nextFrame; wake = play->NextDropMs(wake)) pass(wake);
        elapsed = nextFrame;
        asleep = false;
    };

    play->NewGame(o.level, o.paddles);
    int32_t lastPointer = 0;
    if (recorder) {
        // As the game begins recording a game: play's stream from the seed, the paddles where the
        // pointer holds them, and the progress the first get-ready screen shows (Classic counts the
        // level up as the click starts it).
        play->PlayAsShown();
        SeedPlayRandom(o.seed);
        GameProgress& progress = session->Progress();
        progress.Level = static_cast<int16_t>(mode == kModeClassic ? o.level - 1 : o.level);
        if (mode == kModeModern) {
            progress.StartLevel = progress.Level;
            progress.StartScore = 0;
            progress.LevelGroup = GroupOfLevel(progress.Level);
        }
        GameRecordingHeader h;
        h.mode = mode;
        h.level = progress.Level;
        h.score = progress.Score;
        h.startLevel = progress.StartLevel;
        h.startScore = progress.StartScore;
        h.levelGroup = progress.LevelGroup;
        h.seed = o.seed;
        h.frequency = 1000;
        h.startTicks = 0;
        h.pointer = NearestInt(paddles.PointerXOfStack(mode));
        paddles.MovePaddles(h.pointer, mode, false, false);
        lastPointer = h.pointer;
        h.classicDropMs = session->Classic().m_dblClassicDropMs;
        recorder->Begin(h);
    }
    int32_t level = o.level;
    for (int32_t k = 0; k < o.count; ++k) {
        if (recorder)
            for (int c = k == 0 ? 1 : play->ClicksToNextLevel(); c > 0; --c) recorder->Advance();
        if (!play->StartLevel(level)) {
            if (why) *why = "level " + std::to_string(level) + " is not in the level file";
            return false;
        }
        if (asleep) sleepToNextFrame();
        human.Reset();
        LevelReport report;
        report.level = play->LevelPlayed();
        int paddlesInPlay = paddles.ActiveCount();
        while (play->Running() && report.frames < o.maxFrames) {
            // The player moves the paddles between two frames, as the mouse does.
            float x = kPointerStill;
            if (replay) {
                if (static_cast<size_t>(m_lngFrames) >= replay->x.size()) {
                    if (divergence) *divergence = "the recording ends before frame " + std::to_string(m_lngFrames + 1);
                    return true;
                }
                x = replay->x[static_cast<size_t>(m_lngFrames)];
            } else if (o.player == SimPlayer::Autopilot) {
                play->Bombs(bombs);
                x = autopilot.Step(paddles, bombs, o.frameFactor);
                // On a mirrored level the stack moves against the pointer: point where it lands there.
                if (play->Mirrored()) x = static_cast<float>(g_rcPlayfield.right) - ((x - g_rcPlayfield.left) + 64);
            } else if (o.player == SimPlayer::Human) {
                play->Bombs(bombs);
                sight.bombs.clear();
                for (const cSprite* b : bombs)
                    sight.bombs.push_back({b, b->LocationX, b->LocationY, b->VelocityX, b->VelocityY, b->Dangerous, b->Reverse});
                play->Targets(sight.targetX, sight.targetY);
                x = human.Step(paddles, sight, play->Mirrored());
            }
            if (recorder) {
                // A pointer that did not move gives the game no move.
                if (x != kPointerStill && NearestInt(x) != lastPointer) {
                    lastPointer = NearestInt(x);
                    recorder->Pointer(lastPointer);
                    paddles.MovePaddles(lastPointer, mode, false, false);
                }
            } else if (x != kPointerStill) {
                paddles.MovePaddles(NearestInt(x), mode, false, false);
            }

            if (recorder) recorder->Frame(ticksOf(elapsed), o.frameFactor);
            play->Frame(elapsed);
            if (recorder) {
                recorder->Score(play->Score());
                // The game over ends the recording before the pass's drop timers.
                if (!play->Running() && play->GameOver()) recorder->End(play->Score(), session->Level());
            }
            pass(elapsed);
            asleep = true;
            // A level that ended here is followed at once by the next one (the click on the get-ready
            // screen comes in the same pass), and the loop sleeps only then.
            if (play->Running()) sleepToNextFrame();
            ++report.frames;
            ++m_lngFrames;
            // Paddles lost in this frame (a won level's end puts the paddles away: those are not lost).
            const int nowInPlay = play->Running() || !play->Won() ? paddles.ActiveCount() : paddlesInPlay;
            for (; paddlesInPlay > nowInPlay; --paddlesInPlay) report.paddlesLostAt.push_back(report.frames);
            if (record) {
                record->x.push_back(x);
                record->score.push_back(play->Score());
            }
            if (replay && replay->score[static_cast<size_t>(m_lngFrames - 1)] != play->Score()) {
                if (divergence)
                    *divergence = "the replay departs from the recording at frame " + std::to_string(m_lngFrames) +
                                  ": score " + std::to_string(play->Score()) + ", recorded " +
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
           std::to_string(r.caught) + " missed=" + std::to_string(r.missed) + " bounced=" + std::to_string(r.bounced) +
           " paddles_lost_at=" + LossFrames(r.paddlesLostAt);
}

}  // namespace quelbrin
