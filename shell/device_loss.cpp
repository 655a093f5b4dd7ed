// A lost device: the renderer's reset reports, and the reset that brings the device back (or, when
// that fails, the whole start-up again).
#include "persistence/debug_log.h"
#include "presentation/render_device.h"
#include "presentation/textures.h"
#include "core/conventions.h"
#include "shell/frm_main.h"

namespace quelbrin {

void frmMain::OnDeviceReset(bool texturesLost) {
    if (m_platform.device) m_platform.device->NoteDeviceReset(texturesLost);
}

int32_t frmMain::ResetDevice() {
    try {
        DebugLog().WriteToLog("In ResetDevice");
        GraphicsDevice* device = m_platform.device;
        if (!device) throw GameError(kErrObjectMissing, "form.ResetDevice", "Object variable or With block variable not set");
        if (!device->Reset()) throw GameError(kErrObjectMissing, "form.ResetDevice", "The device could not be reset");
        SetRenderStates();
        if (!g_blnWindowed) InitMouse();
        return kTrue;
    } catch (const GameError& e) {
        // Everything is made again: device, textures, sprites, and the main menu at the end. What the
        // old device drew with goes first, before the device itself is replaced.
        KillMouse();
        ReleaseSprites();
        ReleaseTextures();
        m_blnLoadDone = false;
        InitApp();
        DebugLog().WriteError("form.ResetDevice", e.Number(), e.Description());
        return e.Number();
    }
}

}  // namespace quelbrin
