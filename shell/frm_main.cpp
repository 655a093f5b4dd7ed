// The main form's life.
#include "shell/frm_main.h"

#include "core/conventions.h"
#include "persistence/debug_log.h"

namespace quelbrin {

frmMain::frmMain(PlatformServices platform) : m_platform(platform) {
    BuildBackgroundQuad();
}

frmMain::~frmMain() {
    // The log's hooks reach into this form: they go with it.
    DebugLog().AfterAppend = nullptr;
    DebugLog().ErrorTextLookup = nullptr;
}

}  // namespace quelbrin
