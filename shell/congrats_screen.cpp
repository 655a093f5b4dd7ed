// The congratulations after the last level: fireworks over the playfield and a slowly rising text.
#include "core/random.h"
#include "presentation/info_text.h"
#include "shell/frm_main.h"

namespace quelbrin {

using namespace info;

namespace {

constexpr int32_t kRestTop = 117;  // playfield top + 100

}  // namespace

void frmMain::UpdateFireworks() {
    // FireworksDue decides from the frame number and the frame rate whether a round of bursts is
    // due; between rounds nothing is spawned.
    if (!scroll_.FireworksDue(m_lngFrameNumber, frameRate_.Rate())) return;
    const int32_t bursts = RandomInteger(1, 3, false);
    const Rect& field = g_rcPlayfield;
    for (int32_t i = 0; i < bursts; ++i) {
        const int32_t x = RandomInteger(field.left, field.right, false);
        const int32_t y = RandomInteger(field.top, field.bottom, false);
        // Each burst is an explosion at a random point of the playfield, with RandomInteger(1, 2)
        // passed through as SpawnExplosion's third argument.
        m_session.Play().Effects.SpawnExplosion(x, y, RandomInteger(1, 2, false), *m_objPlayHost);
    }
    // Half a second, a second, or at once (twice as likely).
    constexpr float kWaits[4] = {0.5f, 1.0f, 0.0f, 0.0f};
    // The draw minus 1 indexes kWaits: a draw of 3 or 4 gives 0, so the next round follows at
    // once; the wait goes to FireworksWent with this frame's number.
    scroll_.FireworksWent(m_lngFrameNumber, kWaits[RandomInteger(1, 4, false) - 1]);
}

void frmMain::DrawCongrats() {
    if (!m_blnShowCongrats) return;
    const Rect& field = g_rcPlayfield;
    DrawTextPanel(static_cast<float>(field.left), static_cast<float>(field.top),
                  static_cast<float>(field.right - field.left), static_cast<float>(field.bottom - field.top));
    // The fireworks run from inside the drawing, so they go off only while the congratulations are
    // shown.
    UpdateFireworks();
    // Every line is drawn at the block's current top plus its own dy, so the whole text rises
    // together.
    const float top = scroll_.ScrollCongrats(kRestTop);
    struct Line { float dy; const char* text; uint32_t color; };
    static constexpr Line kLines[] = {
        {0, "CONGRATULATIONS!!", kYellow},
        {30, "You've finished the game!", kWhite},
        {50, "You've driven the invaders back to their home planet with their tails", kWhite},
        {70, "between their legs.  (They really do have tails!)", kWhite},
        {90, "Rest well my brave friend...You've won this battle.", kWhite},
        {110, "Your planet is safe...until they return.", kWhite},
        {180, kClickToReturn, kAction},
    };
    for (const Line& line : kLines) DrawString(CallToAction(line.text), kCentreX, top + line.dy, kCentred, line.color);
}

}  // namespace quelbrin
