# Read by cpack before it builds a package. A .deb takes its dependencies
# from dpkg-shlibdeps; without the tool CPack would build one that depends on
# nothing, so the package is refused instead.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(DPKG_SHLIBDEPS_EXECUTABLE dpkg-shlibdeps)
  if(NOT DPKG_SHLIBDEPS_EXECUTABLE)
    message(FATAL_ERROR "dpkg-shlibdeps (package dpkg-dev) is needed to find the "
                        "package's dependencies: scripts/install-deps dpkg-dev")
  endif()
endif()
