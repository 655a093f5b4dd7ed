# The answers emscripten gave to the configure checks of freetype (made by scripts/web-check-answers).
# A check not answered here runs as usual.
set(HAVE_FCNTL_H "1" CACHE INTERNAL "")
set(HAVE_UNISTD_H "1" CACHE INTERNAL "")
