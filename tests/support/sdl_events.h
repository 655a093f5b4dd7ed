#pragma once
// Driving SDL's own event queue in tests: a hidden window on the dummy video driver, pointer events
// pushed into the queue, and a recorder of what the message pump hands on.
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/system.h"

namespace quelbrin::testing {

// A hidden 640 x 480 window; Get() is null when the video driver cannot make one.
class HiddenSdlWindow {
public:
    HiddenSdlWindow();
    ~HiddenSdlWindow();
    HiddenSdlWindow(const HiddenSdlWindow&) = delete;
    HiddenSdlWindow& operator=(const HiddenSdlWindow&) = delete;
    SDL_Window* Get() const { return window_; }

private:
    bool videoUp_ = false;
    SDL_Window* window_ = nullptr;
};

void PushMouseMotion(SDL_Window* window, int x, int y);
// type is SDL_MOUSEBUTTONDOWN or SDL_MOUSEBUTTONUP; the left button.
void PushMouseButton(SDL_Window* window, Uint32 type, int x, int y);

// Keeps every pointer event the pump delivers: kind 'm' move, 'd' down, 'u' up.
struct RecordingEvents : WindowEvents {
    struct Event {
        char kind;
        float x, y;
    };
    std::vector<Event> events;
    long Count(char kind) const {
        return std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.kind == kind; });
    }
    void OnMouseMove(int, int, float x, float y) override { events.push_back({'m', x, y}); }
    void OnMouseDown(int, int, float x, float y) override { events.push_back({'d', x, y}); }
    void OnMouseUp(int, int, float x, float y) override { events.push_back({'u', x, y}); }
    void OnKeyDown(int, int) override {}
    void OnKeyPress(int) override {}
    void OnCloseRequest() override { ++closeRequests; }
    void OnEndRequest() override { ++endRequests; }
    int closeRequests = 0;
    int endRequests = 0;
};

}  // namespace quelbrin::testing
