# The browser version: the game as a page (quelbrin.html), its program (quelbrin.js, quelbrin.wasm)
# and its packed data (quelbrin.data), made by emscripten into QUELBRIN_WEB_OUTPUT.
set(QUELBRIN_WEB_OUTPUT "${CMAKE_BINARY_DIR}/site" CACHE PATH "Folder the page and its files are made in")
if(NOT IS_DIRECTORY "${QUELBRIN_WEB_DATA}/Images" OR NOT EXISTS "${QUELBRIN_WEB_DATA}/Levels.dat")
  message(FATAL_ERROR "QUELBRIN_WEB_DATA (${QUELBRIN_WEB_DATA}) holds no game data: build the desktop game's data first")
endif()

add_executable(quelbrin shell/web_main.cpp)
target_link_libraries(quelbrin PRIVATE quelbrin_shell)
set_target_properties(quelbrin PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${QUELBRIN_WEB_OUTPUT})

set(web_page ${CMAKE_SOURCE_DIR}/web/quelbrin.html)
set(web_fonts /usr/share/fonts/truetype/dejavu)
target_link_options(quelbrin PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  # The game reports its errors as exceptions it catches.
  -sDISABLE_EXCEPTION_CATCHING=0
  -lidbfs.js
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/sdl_needs.js"
  -sEXPORTED_RUNTIME_METHODS=[]
  # Debian's emscripten cannot run its HTML minifier; the page is small and written by hand.
  -sMINIFY_HTML=0
  "SHELL:--shell-file ${web_page}"
  # The game's files where the game looks for them beside its program, the fonts where the desktop
  # finds them on Debian.
  "SHELL:--preload-file ${QUELBRIN_WEB_DATA}/Levels.dat@/game/Levels.dat"
  "SHELL:--preload-file ${QUELBRIN_WEB_DATA}/Images@/game/Images"
  "SHELL:--preload-file ${QUELBRIN_WEB_DATA}/Sounds@/game/Sounds"
  "SHELL:--preload-file ${QUELBRIN_WEB_FONTS}/DejaVuSans.ttf@${web_fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${QUELBRIN_WEB_FONTS}/DejaVuSans-Bold.ttf@${web_fonts}/DejaVuSans-Bold.ttf")
# The page is made again when its template or the data changes.
file(GLOB_RECURSE web_data CONFIGURE_DEPENDS ${QUELBRIN_WEB_DATA}/Images/* ${QUELBRIN_WEB_DATA}/Sounds/*)
set_property(TARGET quelbrin APPEND PROPERTY LINK_DEPENDS ${web_page} ${CMAKE_SOURCE_DIR}/web/sdl_needs.js ${QUELBRIN_WEB_DATA}/Levels.dat ${web_data})
