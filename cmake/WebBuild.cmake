# The emscripten side of the browser build (cmake/Web.cmake configures it): the level and
# picture libraries, the simulation and the headless platform, then the browser's platform and programs.
# The game's failures and ends travel as C++ exceptions, so every object is compiled with them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
foreach(v PLIMBO_WEB_GAME_FILES PLIMBO_WEB_DIR PLIMBO_WEB_HEADLESS_DIR PLIMBO_FLUIDSYNTH
          PLIMBO_OGGENC PLIMBO_NODE PLIMBO_WEB_SOUNDFONT PLIMBO_WEB_FONT PLIMBO_WEB_FONT_LICENCE
          PLIMBO_STB_INCLUDE)
  if(NOT ${v})
    message(FATAL_ERROR "${v} is not set: configure the browser build through cmake/Web.cmake")
  endif()
endforeach()
foreach(dir base sheet level pixels)
  add_subdirectory(${dir} "${CMAKE_BINARY_DIR}/src/${dir}")
endforeach()
add_subdirectory(game "${CMAKE_BINARY_DIR}/src/game")
