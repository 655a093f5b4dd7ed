#pragma once
// What the drawing side needs from the form that runs it, and nothing more. The main form implements
// it for the game; tests may implement it with a small stand-in.
namespace quelbrin {

class PresentationHost {
public:
    virtual ~PresentationHost() = default;
    // The computer's beep (a text with a character the font lacks, a device that cannot be made).
    virtual void Beep() = 0;
    // Lets the window's pending messages through once.
    virtual void PumpMessages() = 0;
    // Remembers whether the game runs in a window (the device falls back to full screen for good).
    virtual void SaveWindowedSetting(bool windowed) = 0;
};

}  // namespace quelbrin
