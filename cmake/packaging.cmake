# Installation and the Debian package.
#
# `cmake --install` puts both programs in bin/ and their manual pages in
# share/man/man1; `cpack -G DEB` (or `cpack --preset release`) wraps the same
# tree, installed under /usr, into a .deb. The pages are compressed with
# gzip -9n when gzip is there, as Debian's policy asks for manual pages;
# man reads them either way.
include(GNUInstallDirs)

set(packaged_programs "")
foreach(program numbrill rendix)
  if(TARGET ${program})
    list(APPEND packaged_programs ${program})
  endif()
endforeach()
install(TARGETS ${packaged_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

find_program(GZIP_EXECUTABLE gzip)
set(manual_pages "")
foreach(program IN LISTS packaged_programs)
  set(page ${PROJECT_SOURCE_DIR}/man/${program}.1)
  if(GZIP_EXECUTABLE)
    set(compressed ${PROJECT_BINARY_DIR}/man/${program}.1.gz)
    # -n leaves the name and time out of the header: the same bytes on
    # every build.
    add_custom_command(OUTPUT ${compressed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
      COMMAND ${GZIP_EXECUTABLE} -9 -n -c ${page} > ${compressed}
      DEPENDS ${page}
      COMMENT "Compressing the manual page ${program}.1"
      VERBATIM)
    list(APPEND manual_pages ${compressed})
  else()
    list(APPEND manual_pages ${page})
  endif()
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${manual_pages})
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME numbrill-rendix)
set(CPACK_PACKAGE_VENDOR "numbrill and rendix maintainers")
set(CPACK_PACKAGE_CONTACT "numbrill and rendix maintainers <maintainers@numbrill.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "German console programs: arithmetic trainer and rate-of-return calculator")
set(CPACK_PACKAGE_DESCRIPTION
    "numbrill poses ten random arithmetic tasks in one of three ranges and\n\
checks the answers, with hints on near misses. rendix computes the internal\n\
rate of return of one investment paid back once, in steps of 0.1 percent.\n\
Both programs talk German at a text console.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories as Debian expects them, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The shared libraries the programs link (libc, libstdc++, libgcc) become the
# package's dependencies, with the versions this build needs.
find_program(DPKG_SHLIBDEPS_EXECUTABLE dpkg-shlibdeps)
if(DPKG_SHLIBDEPS_EXECUTABLE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
