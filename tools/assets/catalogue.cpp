/*
 * Lists, in one fixed order, every picture file the asset generator writes: its name under
 * Images/, the columns and rows of its frame grid, whether the game drops opaque black from it,
 * whether it is a JPEG, and the function that paints it. Painters that need an argument, such as
 * the background number or a menu and overlay flag, are wrapped in lambdas so every entry shares
 * the same std::function<Canvas()> shape.
 */
#include "tools/assets/catalogue.h"

#include "tools/assets/painters.h"

namespace quelbrin::assets {

// No entry sets both flags: the four JPEG files are never keyed on black, and every keyed entry is
// a PNG, matching ToRgba8's noOpaqueBlack option, which works on RGBA output.
const std::vector<PictureEntry>& Pictures() {
    // The function-local static is built once, on the first call, with thread-safe initialisation;
    // painting happens only when an entry's paint is invoked, not while the list is built.
    static const std::vector<PictureEntry> list = {
        {"OrbSheet.png", 8, 8, true, false, PaintOrbSheet},
        {"Paddlegrid.png", 4, 16, true, false, PaintPaddleGrid},
        {"Progress.png", 1, 1, true, false, PaintProgress},
        {"Background1.jpg", 1, 1, false, true, [] { return PaintBackground(1); }},
        {"checks.png", 2, 2, true, false, PaintChecks},
        {"Dropper2.png", 4, 4, false, false, [] { return PaintDropper(2); }},
        {"Dropper3.png", 4, 4, false, false, [] { return PaintDropper(3); }},
        {"GetReady.png", 1, 1, false, false, PaintGetReady},
        {"GameOver.png", 1, 1, false, false, PaintGameOver},
        {"Pointer.png", 1, 1, true, false, PaintPointer},
        {"Scores.png", 4, 4, true, false, PaintDigits},
        {"DropBlue.png", 1, 1, true, false, PaintBubble},
        {"Particles.png", 4, 4, true, false, PaintExplosion},
        {"Dropper1.png", 4, 4, false, false, [] { return PaintDropper(1); }},
        {"Fonts.PNG", 16, 16, true, false, PaintGlyphSheet},
        {"Star.png", 4, 4, true, false, PaintStars},
        {"asteroids.png", 4, 4, true, false, PaintAsteroids},
        {"Cities.png", 1, 4, false, false, PaintCities},
        {"Labels.png", 2, 2, true, false, PaintLabels},
        {"X.png", 1, 1, true, false, PaintLockMark},
        {"Background2.jpg", 1, 1, false, true, [] { return PaintBackground(2); }},
        {"Background3.jpg", 1, 1, false, true, [] { return PaintBackground(3); }},
        {"Sheild.png", 4, 16, false, false, PaintShield},
        {"Splitter.png", 4, 4, false, false, PaintSplitter},
        {"Peg.png", 4, 4, false, false, PaintPeg},
        {"Shark.png", 4, 4, false, false, PaintShark},
        {"EnvEff1.png", 4, 4, false, false, PaintAttractor},
        {"frmStartup.png", 1, 1, false, false, [] { return PaintMenu(kMenuStartup, false); }},
        {"frmOptions.png", 1, 1, false, false, [] { return PaintMenu(kMenuOptions, false); }},
        {"frmPlayers.png", 1, 1, false, false, [] { return PaintMenu(kMenuPlayers, false); }},
        {"frmNewPlayer.png", 1, 1, false, false, [] { return PaintMenu(kMenuNewPlayer, false); }},
        {"frmLevels.png", 1, 1, false, false, [] { return PaintMenu(kMenuLevels, false); }},
        {"frmMessageBox.png", 1, 1, false, false, PaintMessageBox},
        {"frmHighLights.png", 2, 8, false, false, PaintHighlights},
        {"frmOverlayStartup.png", 1, 1, false, false, [] { return PaintMenu(kMenuStartup, true); }},
        {"frmOverlayOptions.png", 1, 1, false, false, [] { return PaintMenu(kMenuOptions, true); }},
        {"frmOverlayPlayers.png", 1, 1, false, false, [] { return PaintMenu(kMenuPlayers, true); }},
        {"frmOverlayNewPlayer.png", 1, 1, false, false, [] { return PaintMenu(kMenuNewPlayer, true); }},
        {"frmOverlayLevels.png", 1, 1, false, false, [] { return PaintMenu(kMenuLevels, true); }},
        {"frmOverlayMessageBox.png", 4, 4, false, false, PaintMessageBoxPieces},
        {"Explosion_Particle.png", 4, 4, false, false, PaintSparks},
        {"Slider.png", 1, 1, false, false, PaintSliderKnob},
        {"Junk.png", 4, 4, false, false, PaintJunk},
        {"SplashScreen.jpg", 1, 1, false, true, PaintSplashScreen},
    };
    // The returned reference stays valid for the rest of the program, so callers may keep it and
    // pair entries with other data by position.
    return list;
}

}  // namespace quelbrin::assets
