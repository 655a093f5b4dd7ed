// Who drives the pointer: the mouse device while the game holds it, the window's own events otherwise.
#include "shell/conventions.h"
#include "shell/frm_main.h"

namespace quelbrin {

void frmMain::MovePointerTo(const Rect& r) {
    try {
        const int32_t x = NearestInt(r.left + (r.right - r.left) / 2.0);
        const int32_t y = NearestInt(r.top + (r.bottom - r.top) / 2.0);
        if (g_blnWindowed) {
            // The window reports the move of its cursor; without a window it is reported here.
            if (m_platform.window) {
                m_platform.window->WarpPointer(x, y);
            } else {
                DispatchMouseMove(static_cast<float>(x), static_cast<float>(y));
            }
        } else {
            DispatchMouseMove(static_cast<float>(x), static_cast<float>(y));
        }
    } catch (const std::exception&) {
        m_platform.system->Beep();
    }
}

}  // namespace quelbrin
