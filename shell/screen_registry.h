#pragma once
// Every screen of the game, found by the game state it shows (the message box by slot 0).
#include <cstdint>
#include <map>
#include <memory>

#include "shell/screen.h"

namespace quelbrin {

class MessageBoxOverlay;

class ScreenRegistry {
public:
    // The message box's screen takes this slot: no game state is numbered 0.
    static constexpr int16_t kMessageBoxSlot = 0;

    ScreenRegistry(ScreenHost& host, MessageBoxOverlay& box);
    // The screen of a state; a state without a screen of its own gets one that does nothing.
    Screen& At(int16_t state) const;
    template <class T>
    T& As(int16_t state) const {
        return static_cast<T&>(At(state));
    }
    // Every screen's hit regions, from the pictures' positions at this moment.
    void BuildRegions();

private:
    std::map<int16_t, std::unique_ptr<Screen>> screens_;
    std::unique_ptr<Screen> none_;
};

}  // namespace quelbrin
