# Run by `cmake --install`: writes the game's and the editor's desktop entries with the full
# paths of the installed programs and icons, and installs them.

get_filename_component(game_dir "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
if(IS_ABSOLUTE "${PLIMBO_XDG_DATA_DIR}")
  set(data_dir "${PLIMBO_XDG_DATA_DIR}")
else()
  set(data_dir "${game_dir}/${PLIMBO_XDG_DATA_DIR}")
endif()

# A value of type string: backslashes are doubled.
function(desktop_string text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The Exec value for one program path: quoted, with the quoting's own escapes and %% for %.
function(desktop_exec path out)
  string(REPLACE "\\" "\\\\" path "${path}")
  string(REPLACE "\"" "\\\"" path "${path}")
  string(REPLACE "`" "\\`" path "${path}")
  string(REPLACE "$" "\\$" path "${path}")
  string(REPLACE "%" "%%" path "${path}")
  desktop_string("\"${path}\"" quoted)
  set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

set(icon_root "${data_dir}/icons/hicolor/${PLIMBO_LARGEST_ICON}x${PLIMBO_LARGEST_ICON}/apps")
foreach(entry "plimbo;plimbo" "plimbomaker;${PLIMBO_EDITOR_SUBDIR}/Plimbomaker")
  list(GET entry 0 name)
  list(GET entry 1 program)
  desktop_exec("${game_dir}/${program}" DESKTOP_EXEC)
  desktop_string("${icon_root}/${name}.png" DESKTOP_ICON)
  configure_file("${PLIMBO_DESKTOP_TEMPLATES}/${name}.desktop.in"
    "${PLIMBO_DESKTOP_WORK}/${name}.desktop" @ONLY)
  file(INSTALL "${PLIMBO_DESKTOP_WORK}/${name}.desktop" DESTINATION "${data_dir}/applications")
endforeach()
