# Run when installing, with template, entry, program, bindir and datadir set: writes the
# desktop entry of a program, naming it by its path under the prefix chosen for this install,
# which may differ from the configured one (`cmake --install --prefix`).
cmake_path(ABSOLUTE_PATH bindir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
cmake_path(ABSOLUTE_PATH datadir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
set(path "${bindir}/${program}")
# A path of plain characters stands as it is; any other is quoted, its reserved characters
# escaped for the quoting and then for the value of a string key, and its '%' doubled so that
# it is no field code.
if(path MATCHES "^[A-Za-z0-9_./+,:@=-]+$")
  set(exec "${path}")
else()
  string(REPLACE "\\" "\\\\\\\\" path "${path}")
  foreach(reserved "\"" "`" "$")
    string(REPLACE "${reserved}" "\\\\${reserved}" path "${path}")
  endforeach()
  string(REPLACE "%" "%%" path "${path}")
  set(exec "\"${path}\"")
endif()
set(file "${datadir}/applications/${entry}")
message(STATUS "Installing: $ENV{DESTDIR}${file}")
configure_file("${template}" "$ENV{DESTDIR}${file}" @ONLY)
# The manifest names files without DESTDIR, as CMake names its own.
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${file}")
