// emscripten's own JavaScript that SDL's sound and timers call, brought in by the game's start-up
// (emscripten's SDL port asks for the same two).
mergeInto(LibraryManager.library, {
  quelbrin_sdl_needs__deps: ['$autoResumeAudioContext', '$dynCall'],
  quelbrin_sdl_needs: function() {},
});
