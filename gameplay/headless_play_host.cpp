/*
 * Runs play without a window. Settings are kept as text keyed "section/key", and the screens play
 * ends on are appended to a list. ClearRecord empties the screens, sounds, music, scenes and zoom
 * counts.
 */
#include "gameplay/headless_play_host.h"

#include "gameplay/obstacle_motion.h"

namespace quelbrin {

std::string HeadlessPlayHost::GetSetting(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) {
    // GetSetting and SaveSetting must join section and key the same way to find each other's
    // entries.
    const auto it = settings.find(section + "/" + key);
    return it == settings.end() ? defaultValue : it->second;
}

void HeadlessPlayHost::SaveSetting(const std::string& section, const std::string& key, const Variant& value) {
    settings[section + "/" + key] = value.ToText();
}

void HeadlessPlayHost::EndPlay(PlayEnd how) {
    // The level-end screens and game over all end the round, as the state machine does.
    roundActive = false;
    switch (how) {
        case PlayEnd::LevelComplete: screens.push_back(HeadlessScreen::LevelComplete); break;
        case PlayEnd::BonusSummary: screens.push_back(HeadlessScreen::BonusSummary); break;
        case PlayEnd::GameOver: screens.push_back(HeadlessScreen::GameOver); break;
    }
}

bool HeadlessPlayHost::BeginCongratulations() {
    // A second Congratulations in a row is refused and returns false, leaving the round as it was.
    if (!screens.empty() && screens.back() == HeadlessScreen::Congratulations) return false;
    roundActive = false;
    screens.push_back(HeadlessScreen::Congratulations);
    return true;
}

void HeadlessPlayHost::SetUpScene(int16_t background, int16_t) {
    // Only backgrounds 1 to 3, and only when a play is set, get the attractor; the second argument
    // is not used.
    if (play && background >= 1 && background <= 3) MakeAttractor(*play);
}

void HeadlessPlayHost::ClearRecord() {
    screens.clear();
    effectsPlayed.clear();
    musicPlayed.clear();
    scenes.clear();
    // Settings and roundActive are kept.
    zoomsIn = zoomsOut = 0;
}

}  // namespace quelbrin
