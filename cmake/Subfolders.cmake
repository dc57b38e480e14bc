# plimbo_add_subfolders(): adds every sub-folder of the current source folder that has a
# CMakeLists.txt, so a new tool, test topic or benchmark needs no edit of its parent.
function(plimbo_add_subfolders)
  file(GLOB dirs LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  foreach(dir ${dirs})
    if(IS_DIRECTORY "${dir}" AND EXISTS "${dir}/CMakeLists.txt")
      get_filename_component(name "${dir}" NAME)
      add_subdirectory("${dir}" "${CMAKE_CURRENT_BINARY_DIR}/${name}")
    endif()
  endforeach()
endfunction()
