#pragma once
// Every picture of the game, one painter each. Sizes and frame grids are those the game's sprites use.
#include "tools/assets/canvas.h"

namespace quelbrin::assets {

// Gameplay sheets.
Canvas PaintOrbSheet();        // 8 x 8 cells of 32 x 32, four bands of 16
Canvas PaintPaddleGrid();      // 4 x 16 cells of 64 x 16, styles 1-3 in frames 0-47
Canvas PaintDropper(int kind); // 4 x 4 cells of 64 x 64, 15-frame loop; kind 1, 2, 3
Canvas PaintShield();          // 4 x 16 cells of 64 x 16; whole, after one hit (32-47), after two (16-31)
Canvas PaintSplitter();        // 4 x 4 cells of 32 x 32
Canvas PaintPeg();             // 4 x 4 cells of 32 x 32
Canvas PaintAttractor();       // 4 x 4 cells of 64 x 64
Canvas PaintExplosion();       // 4 x 4 cells of 64 x 64
Canvas PaintSparks();          // 4 x 4 cells of 16 x 16

// Scenery.
Canvas PaintStars();           // 4 x 4 cells of 8 x 8
Canvas PaintAsteroids();       // 4 x 4 cells of 32 x 32
Canvas PaintBubble();          // one 16 x 16 frame
Canvas PaintShark();           // 4 x 4 cells of 64 x 32
Canvas PaintJunk();            // 4 x 4 cells of 32 x 32
Canvas PaintCities();          // one column of four 256 x 64 skylines
Canvas PaintBackground(int n); // 640 x 480
Canvas PaintSplashScreen();    // 640 x 480

// Interface.
Canvas PaintGlyphSheet();      // 16 x 16 cells of 16 x 16
Canvas PaintDigits();          // 4 x 4 cells of 32 x 32
Canvas PaintLabels();          // 2 x 2 cells of 64 x 64
Canvas PaintProgress();
Canvas PaintChecks();          // 2 x 2 cells of 16 x 16, frames 0 (clear) and 1 (ticked)
Canvas PaintPointer();
Canvas PaintLockMark();
Canvas PaintSliderKnob();
Canvas PaintGetReady();
Canvas PaintGameOver();
Canvas PaintHighlights();      // 2 x 8 cells of 128 x 32
Canvas PaintMenu(int screen, bool overlay);  // 256 x 256; screens below
Canvas PaintMessageBox();
Canvas PaintMessageBoxPieces(); // 4 x 4 cells of 64 x 64

enum MenuScreen { kMenuStartup = 0, kMenuOptions, kMenuPlayers, kMenuNewPlayer, kMenuLevels };

}  // namespace quelbrin::assets
