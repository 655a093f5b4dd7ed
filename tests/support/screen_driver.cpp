/*
 * Drives the menus of a HeadlessGame by clicking region centres, and answers message boxes from a
 * queue of scripted replies through the system's pump hook, recording each box's text in asked.
 * The constructor installs OnPump and the destructor removes it, so a driver must not outlive its
 * game. DrawnTexts turns recorded font-texture draws back into runs of text for checks on what was
 * drawn.
 */
#include "support/screen_driver.h"

#include <algorithm>
#include <cmath>

namespace quelbrin::testing {

ScreenDriver::ScreenDriver(HeadlessGame& game) : g_(game) {
    g_.system.OnPump = [this](HeadlessSystem&) { OnPump(); };
}

ScreenDriver::~ScreenDriver() { g_.system.OnPump = nullptr; }

void ScreenDriver::Click(int screen, int region) {
    frmMain& f = *g_.form;
    const Rect& r = f.RegionRect(screen, region);
    // Aims at the centre of the region; for example, left 10, right 30, top 0 and bottom 20 give
    // (20, 10).
    const float x = static_cast<float>(r.left + r.right) / 2, y = static_cast<float>(r.top + r.bottom) / 2;
    f.OnMouseMove(0, 0, x, y);
    f.OnMouseDown(kButtonLeft, 0, x, y);
    f.OnMouseUp(kButtonLeft, 0, x, y);
    // Skipped while answering_ is set, so a click made from OnPump starts no nested settling of
    // boxes.
    if (!answering_) AnswerBoxes();
}

void ScreenDriver::AnswerBoxes() {
    // Each pass's input answers the open box from the script; a chained box opens in that same pass.
    g_.SettleBoxes();
}

void ScreenDriver::OnPump() {
    frmMain& f = *g_.form;
    // The count restarts when no box is waiting, when it already has an answer, or while a
    // scripted click is in progress.
    if (!f.messageBox_.IsOpen() || f.messageBox_.Answer() != 0 || answering_) {
        pumpsOpen_ = 0;
        return;
    }
    // A box is answered in the pass after the first one that finds it open (which draws it).
    if (pumpsOpen_++ == 0) {
        asked.push_back(f.messageBox_.Text());
        return;
    }
    // With no reply queued, or after 20 pumps without an answer, the box gets -1 so the test goes
    // on.
    if (replies_.empty() || pumpsOpen_ > 20) {
        f.messageBox_.Give(-1);  // never wait for an answer nobody gives
        pumpsOpen_ = 0;
        return;
    }
    const int16_t reply = replies_.front();
    int region = 0;
    // Turns the reply into a button region: Ok is 1; Yes and No are 2 and 3; Yes, No and Cancel
    // are 5, 6 and 7, and any other reply there picks 7. Other button sets leave region 0.
    switch (f.messageBox_.Buttons()) {
        case kButtonsOk: region = 1; break;
        case kButtonsYesNo: region = reply == kMsgYes ? 2 : 3; break;
        case kButtonsYesNoCancel: region = reply == kMsgYes ? 5 : reply == kMsgNo ? 6 : 7; break;
        default: break;
    }
    answering_ = true;
    Click(ScreenRegistry::kMessageBoxSlot, region);
    answering_ = false;
    // The reply is used up only when the click produced an answer; otherwise it is tried again on
    // a later pump, up to the 20-pump limit.
    if (f.messageBox_.Answer() != 0) {
        replies_.pop_front();
        pumpsOpen_ = 0;  // the next box may open before the next pump
    }
}

std::vector<DrawnText> DrawnTexts(const std::vector<DrawRecord>& records, const std::string& fontTexture) {
    std::vector<DrawnText> texts;
    float lastLeft = 0;
    for (const DrawRecord& r : records) {
        if (r.texture != fontTexture) continue;
        float left = r.vertices[0].x, right = left, top = r.vertices[0].y, u = r.vertices[0].u, v = r.vertices[0].v;
        for (const ScreenVertex& sv : r.vertices) {
            left = std::min(left, sv.x);
            right = std::max(right, sv.x);
            top = std::min(top, sv.y);
            u = std::min(u, sv.u);
            v = std::min(v, sv.v);
        }
        // The glyph cell comes from the least u and v on a 16 x 16 grid (column + 16 * row), and
        // the character is the cell + 32. For example, u 0.125 and v 0.0625 give 2 + 16 = 18,
        // which is '2'. The 1e-3 keeps a value just under a cell edge from falling into the cell
        // before.
        const int glyph = static_cast<int>(std::floor(u * 16 + 1e-3f)) + 16 * static_cast<int>(std::floor(v * 16 + 1e-3f));
        const char ch = static_cast<char>(glyph + 32);
        const uint32_t color = r.vertices[0].diffuse & 0xFFFFFF;
        // A glyph joins the last run when it has the same top and colour and starts to the right
        // of the previous glyph by at most 24 pixels; otherwise it starts a new run.
        const bool joins = !texts.empty() && texts.back().top == top && texts.back().color == color &&
                           left > lastLeft && left - lastLeft <= 24;
        if (!joins) texts.push_back({std::string(), left, right, top, color});
        texts.back().text.push_back(ch);
        texts.back().right = right;
        lastLeft = left;
    }
    return texts;
}

// Returns the first run whose text matches exactly, or null when none does. The pointer is valid
// only while texts is unchanged.
const DrawnText* FindText(const std::vector<DrawnText>& texts, const std::string& text) {
    for (const DrawnText& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

}  // namespace quelbrin::testing
