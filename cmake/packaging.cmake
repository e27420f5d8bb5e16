# Installation and the Debian package.
#
# `cmake --install` puts both programs in bin/, their manual pages in
# share/man/man1 and the copyright file and the changelog in
# share/doc/numbrill-rendix; `cpack -G DEB` (or `cpack --preset release`)
# wraps the same tree, installed under /usr, into a .deb. Manual pages and
# the changelog go in compressed with gzip -9n, as Debian's policy asks; man
# reads them either way.
include(GNUInstallDirs)

set(package_name numbrill-rendix)
set(package_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package_name})

install(TARGETS numbrill rendix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (`cmake --install --strip`, and the package) leaves out
# the compilers' version strings in .comment as well, as Debian's own
# stripping does: nothing reads them.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program $<TARGET_FILE_NAME:numbrill> $<TARGET_FILE_NAME:rendix>)
      execute_process(
        COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

# The changelog's newest entry names the version that the package carries.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^${package_name} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins with \"${changelog_head}\"; "
                      "its newest entry must be for version ${PROJECT_VERSION}")
endif()

find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(compressed_files "")
# Compresses `source` into the build tree as `compressed_name` and installs it
# into `destination`. -n leaves the name and time out of the gzip header: the
# same bytes on every build.
function(install_compressed source compressed_name destination)
  set(compressed ${PROJECT_BINARY_DIR}/compressed/${compressed_name})
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/compressed
    COMMAND ${GZIP_EXECUTABLE} -9 -n -c ${source} > ${compressed}
    DEPENDS ${source}
    COMMENT "Compressing ${compressed_name}"
    VERBATIM)
  set(compressed_files ${compressed_files} ${compressed} PARENT_SCOPE)
  install(FILES ${compressed} DESTINATION ${destination})
endfunction()

foreach(program numbrill rendix)
  # The page's header names the version that the program reports.
  file(STRINGS ${PROJECT_SOURCE_DIR}/man/${program}.1 page_title ENCODING UTF-8 REGEX "^\\.TH ")
  if(NOT page_title MATCHES "\"${program} ${PROJECT_VERSION}\"")
    message(FATAL_ERROR "man/${program}.1 has the title line \"${page_title}\"; "
                        "it must name \"${program} ${PROJECT_VERSION}\"")
  endif()
  install_compressed(${PROJECT_SOURCE_DIR}/man/${program}.1 ${program}.1.gz
                     ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install_compressed(${PROJECT_SOURCE_DIR}/packaging/changelog changelog.gz ${package_doc_dir})
add_custom_target(compressed_files ALL DEPENDS ${compressed_files})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${package_doc_dir})

set(CPACK_PACKAGE_NAME ${package_name})
set(CPACK_PACKAGE_VENDOR "numbrill and rendix maintainers")
set(CPACK_PACKAGE_CONTACT "numbrill and rendix maintainers <maintainers@numbrill.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "German console programs: arithmetic trainer and rate-of-return calculator")
set(CPACK_PACKAGE_DESCRIPTION
    "numbrill poses random arithmetic tasks (ten unless told otherwise) in one\n\
of three ranges and checks the answers, with hints on near misses. rendix\n\
computes the internal rate of return of one investment paid back once, in\n\
steps of 0.1 percent. Both programs talk German at a text console.")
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
# The package's dependencies are the shared libraries that the installed
# programs link, with the versions this build needs, as dpkg-shlibdeps finds
# them: libc, and libstdc++ and libgcc only where they are linked
# dynamically. packaging/cpack_checks.cmake refuses a .deb without it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/cpack_checks.cmake)

include(CPack)
