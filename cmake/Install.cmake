# Installation and the Debian package. Included from the top CMakeLists.txt,
# after src/, so VELTRO_HAVE_UI tells whether the program links Qt 6.
#
#   cmake --install build [--prefix /usr/local]
#   cd build && cpack -G DEB
#
# The program's own install rule lives in src/CMakeLists.txt (bin/), the
# window module's in src/ui/CMakeLists.txt (lib/veltro/).

include(GNUInstallDirs)

# The manual page's heading names the project's version.
set(veltro_man_page ${PROJECT_BINARY_DIR}/veltro.1)
configure_file(${PROJECT_SOURCE_DIR}/docs/veltro.1 ${veltro_man_page} @ONLY)

# Debian ships manual pages compressed; gzip -n keeps the file free of a
# time stamp, so the package is reproducible.
find_program(VELTRO_GZIP gzip)
if(VELTRO_GZIP)
  set(veltro_man_page_gz ${PROJECT_BINARY_DIR}/veltro.1.gz)
  add_custom_command(
    OUTPUT ${veltro_man_page_gz}
    COMMAND ${VELTRO_GZIP} -9 -n -c ${veltro_man_page} > ${veltro_man_page_gz}
    DEPENDS ${veltro_man_page}
    COMMENT "Compressing the manual page"
    VERBATIM)
  add_custom_target(veltro_man_page ALL DEPENDS ${veltro_man_page_gz})
  install(FILES ${veltro_man_page_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${veltro_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.md ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The licence (MIT, "Expat" in Debian's terms) in the form Debian reads.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
        FILES_MATCHING PATTERN "*.asm")

# CPack: a Debian package of whatever `cmake --install` puts in place.
set(VELTRO_PACKAGE_MAINTAINER "veltro developers <veltro@localhost>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME veltro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "veltro developers")
set(CPACK_PACKAGE_CONTACT ${VELTRO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-pass cross-assembler for the Parallax Propeller 1")
set(CPACK_PACKAGE_DESCRIPTION
    "veltro turns one Propeller 1 assembly source into the 32 KB EEPROM image the chip boots \
from, with a boot header that starts the code in cog 0. It writes an error file that IDEs and \
scripts read and, on request, a listing with disassembly and symbol table. The language adds \
modules, local labels, inline literals, a software stack and a PIC-style dialect to standard \
Propeller assembly.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VELTRO_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# dpkg-shlibdeps (package dpkg-dev) derives the exact library versions from
# the files themselves: the program needs only the C library, the window
# module brings Qt 6 and the C++ runtime. Without it, name them here.
find_program(VELTRO_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VELTRO_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(veltro_depends "libc6")
  if(VELTRO_HAVE_UI)
    string(APPEND veltro_depends ", libqt6widgets6, libqt6gui6, libqt6core6, libstdc++6, libgcc-s1")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS ${veltro_depends})
endif()

include(CPack)
