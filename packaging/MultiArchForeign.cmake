# Run by CPack once the packages are made (CPACK_POST_BUILD_SCRIPTS): CPack writes no
# Multi-Arch field, so the packages named in CPACK_PLIMBO_MULTI_ARCH_FOREIGN are opened, given
# "Multi-Arch: foreign" (their files serve every architecture's programs) and closed again.
foreach(deb ${CPACK_PACKAGE_FILES})
  get_filename_component(name "${deb}" NAME)
  string(REGEX REPLACE "_.*" "" package "${name}")
  if(NOT package IN_LIST CPACK_PLIMBO_MULTI_ARCH_FOREIGN)
    continue()
  endif()
  set(tree "${deb}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  # A newline in front, so that the first field matches as any other.
  file(READ "${tree}/DEBIAN/control" control)
  set(control "\n${control}")
  if(NOT control MATCHES "\nMulti-Arch:")
    # After Architecture, where Debian's own tools put it.
    string(REGEX REPLACE "(\nArchitecture: [^\n]*\n)" "\\1Multi-Arch: foreign\n" control "${control}")
    string(SUBSTRING "${control}" 1 -1 control)
    file(WRITE "${tree}/DEBIAN/control" "${control}")
  endif()
  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build "${tree}" "${deb}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
