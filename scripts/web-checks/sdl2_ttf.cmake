# The answers emscripten gave to the configure checks of sdl2_ttf (made by scripts/web-check-answers).
# A check not answered here runs as usual.
set(LIBC_IS_GLIBC "" CACHE INTERNAL "")
