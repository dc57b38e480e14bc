# Helpers that put build outputs into the staged game folder and the install tree alike.
#
# plimbo_stage_program(target [SUBDIR dir]): the program lands in the game folder (or its
#   sub-folder) both in the build and on install.
# plimbo_stage_files(target SUBDIR dir FILES f...): data files (sources or generated) are
#   copied next to the game when `target` builds, and installed there. Those of the game
#   folder itself are listed in the global property PLIMBO_GAME_DATA_FILES (the packages'
#   data).

# The staged folder and the install destination for files of the game folder's `subdir`.
function(plimbo_stage_destination subdir dest_var inst_var)
  if(subdir)
    set(${dest_var} "${PLIMBO_STAGE_DIR}/${subdir}" PARENT_SCOPE)
    set(${inst_var} "${subdir}" PARENT_SCOPE)
  else()
    set(${dest_var} "${PLIMBO_STAGE_DIR}" PARENT_SCOPE)
    set(${inst_var} "." PARENT_SCOPE)
  endif()
endfunction()

function(plimbo_stage_program target)
  cmake_parse_arguments(ARG "" "SUBDIR" "" ${ARGN})
  plimbo_stage_destination("${ARG_SUBDIR}" dest inst)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${dest}")
  install(TARGETS ${target} RUNTIME DESTINATION "${inst}")
endfunction()

function(plimbo_stage_files target)
  cmake_parse_arguments(ARG "" "SUBDIR" "FILES" ${ARGN})
  plimbo_stage_destination("${ARG_SUBDIR}" dest inst)
  set(outputs "")
  foreach(f ${ARG_FILES})
    get_filename_component(name "${f}" NAME)
    add_custom_command(OUTPUT "${dest}/${name}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${dest}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${f}" "${dest}/${name}"
      DEPENDS "${f}" VERBATIM)
    list(APPEND outputs "${dest}/${name}")
    install(FILES "${f}" DESTINATION "${inst}")
    if(NOT ARG_SUBDIR)
      set_property(GLOBAL APPEND PROPERTY PLIMBO_GAME_DATA_FILES "${f}")
    endif()
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
