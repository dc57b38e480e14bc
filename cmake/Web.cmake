# The browser build, driven from the native one: the same sources configured a second time
# with emscripten's toolchain (build/web-build/), fed with the game folder this build stages,
# putting the page into build/web/ and the WebAssembly headless runner into build/web-headless/.
#
# Off unless PLIMBO_WEB is on (./test.sh and ./run.sh turn it on for the main build tree), so
# other build trees (sanitizers, clang) do not compile it again.
option(PLIMBO_WEB "Build the browser version (needs emscripten, fluidsynth, oggenc)" OFF)
if(NOT PLIMBO_WEB)
  return()
endif()

find_program(PLIMBO_EMCMAKE emcmake REQUIRED)
find_program(PLIMBO_NODE node REQUIRED)
find_program(PLIMBO_FLUIDSYNTH fluidsynth REQUIRED)
find_program(PLIMBO_OGGENC oggenc REQUIRED)
# The soundfont the song is rendered with: the General MIDI one the desktop plays it with.
find_file(PLIMBO_WEB_SOUNDFONT NAMES TimGM6mb.sf2 default-GM.sf2
  PATHS /usr/share/sounds/sf2 NO_DEFAULT_PATH REQUIRED)
# The page's font: the desktop's substitute for the game's font, shipped with its licence.
find_file(PLIMBO_WEB_FONT URWGothic-Book.otf
  PATHS /usr/share/fonts/opentype/urw-base35 NO_DEFAULT_PATH REQUIRED)
find_file(PLIMBO_WEB_FONT_LICENCE copyright
  PATHS /usr/share/doc/fonts-urw-base35 NO_DEFAULT_PATH REQUIRED)
find_path(PLIMBO_STB_INCLUDE stb_truetype.h PATHS /usr/include/stb NO_DEFAULT_PATH REQUIRED)

set(PLIMBO_WEB_DIR "${CMAKE_BINARY_DIR}/web")
set(PLIMBO_WEB_HEADLESS_DIR "${CMAKE_BINARY_DIR}/web-headless")

include(ExternalProject)
# emcc finds its own JavaScript helpers through NODE_PATH when node is not Debian's own.
set(web_env ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
ExternalProject_Add(plimbo_web
  SOURCE_DIR "${PROJECT_SOURCE_DIR}"
  BINARY_DIR "${CMAKE_BINARY_DIR}/web-build"
  CONFIGURE_COMMAND ${web_env} ${PLIMBO_EMCMAKE} ${CMAKE_COMMAND} -S "${PROJECT_SOURCE_DIR}"
    -B "${CMAKE_BINARY_DIR}/web-build" -G Ninja -DCMAKE_BUILD_TYPE=Release
    "-DPLIMBO_WEB_GAME_FILES=${PLIMBO_STAGE_DIR}"
    "-DPLIMBO_WEB_DIR=${PLIMBO_WEB_DIR}"
    "-DPLIMBO_WEB_HEADLESS_DIR=${PLIMBO_WEB_HEADLESS_DIR}"
    "-DPLIMBO_FLUIDSYNTH=${PLIMBO_FLUIDSYNTH}"
    "-DPLIMBO_OGGENC=${PLIMBO_OGGENC}"
    "-DPLIMBO_NODE=${PLIMBO_NODE}"
    "-DPLIMBO_WEB_SOUNDFONT=${PLIMBO_WEB_SOUNDFONT}"
    "-DPLIMBO_WEB_FONT=${PLIMBO_WEB_FONT}"
    "-DPLIMBO_WEB_FONT_LICENCE=${PLIMBO_WEB_FONT_LICENCE}"
    "-DPLIMBO_STB_INCLUDE=${PLIMBO_STB_INCLUDE}"
  BUILD_COMMAND ${web_env} ${CMAKE_COMMAND} --build "${CMAKE_BINARY_DIR}/web-build"
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON
  EXCLUDE_FROM_ALL OFF)
# The page carries the staged sheets, levels and sounds (targets of assets/ and levels/).
add_dependencies(plimbo_web plimbo_game_assets plimbo_levels)
