#pragma once
// The in-scene message box: a question over whatever the scene shows, drawn and answered by the main
// loop's ordinary pass. Whoever asks opens it and goes on at once; what the answer leads to runs as the
// box's continuation once the box has been answered (or closed).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/game_state.h"
#include "shell/game_summary.h"

namespace quelbrin {

class MessageBoxOverlay {
public:
    // What the answer leads to: kMsgOk, kMsgYes, kMsgNo or kMsgCancel.
    using Continuation = std::function<void(int16_t answer)>;

    // The answer of a box that was closed rather than answered: Cancel, else No, else OK.
    static int16_t ClosedAnswer(int16_t buttons);

    bool IsOpen() const { return open_; }
    const std::string& Text() const { return text_; }
    int16_t Buttons() const { return buttons_; }
    // Lines drawn in the text area under an empty question (the game-over summary).
    const std::vector<SummaryLine>& Summary() const { return summary_; }
    // The answer given while the box waits; 0 while there is none.
    int16_t Answer() const { return answer_; }
    bool Answered() const { return open_ && answer_ != 0; }

    void Open(std::string text, int16_t buttons, Continuation then, std::vector<SummaryLine> summary = {});
    // The player's answer (the box's buttons or keys); a later one in the same input replaces it.
    void Give(int16_t answer) {
        if (open_ && answer != 0) answer_ = answer;
    }
    // Ends the box as closed, without an answer of the player's.
    void GiveClosed() { Give(ClosedAnswer(buttons_)); }
    // The box goes and its continuation runs with the answer (it may open the next box).
    void Finish();

private:
    bool open_ = false;
    int16_t buttons_ = 0;
    int16_t answer_ = 0;
    std::string text_;
    std::vector<SummaryLine> summary_;
    Continuation then_;
};

}  // namespace quelbrin
