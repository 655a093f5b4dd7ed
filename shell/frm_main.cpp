// The main form's life.
#include "shell/frm_main.h"

#include "core/conventions.h"

namespace quelbrin {

frmMain::frmMain(PlatformServices platform) : m_platform(platform) {
    InitGeometry();
    for (auto& regions : m_aRegions) regions.resize(1);  // numbers count from 1
}

frmMain::~frmMain() = default;

}  // namespace quelbrin
