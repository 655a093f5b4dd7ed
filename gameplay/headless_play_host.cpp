#include "gameplay/headless_play_host.h"

namespace quelbrin {

void HeadlessPlayHost::SetGameState(int16_t state) { states.push_back(state); }

std::string HeadlessPlayHost::GetSetting(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) {
    const auto it = settings.find(section + "/" + key);
    return it == settings.end() ? defaultValue : it->second;
}

void HeadlessPlayHost::SaveSetting(const std::string& section, const std::string& key, const Variant& value) {
    settings[section + "/" + key] = value.ToText();
}

void HeadlessPlayHost::ClearRecord() {
    states.clear();
    effectsPlayed.clear();
    musicPlayed.clear();
    scenes.clear();
    zoomsIn = zoomsOut = explosions = splashes = 0;
}

}  // namespace quelbrin
