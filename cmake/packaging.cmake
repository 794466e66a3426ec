# The packages that `cmake --build <dir> --target package` makes with CPack,
# named after project(vestrel VERSION ...):
#
#   Windows builds (presets windows-x86_64, windows-i686):
#     vestrel-<version>-win64.zip, vestrel-<version>-win32.zip
#   Linux builds:
#     vestrel-<version>-linux-<processor>.tar.gz
#     vestrel_<version>_<architecture>.deb
#
# and <package>.sha256 beside each. Each holds what cmake/install.cmake
# installs, and only that. Every archive unpacks into one folder named like
# the archive, so unpacking never scatters files among a user's own.

set(CPACK_PACKAGE_NAME vestrel)
set(CPACK_PACKAGE_VENDOR "The vestrel authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "bounded depth-first search for the moves that solve a 3x3x3 cube")
set(CPACK_PACKAGE_DESCRIPTION
    "vestrel reads the 54 sticker colours of a cube from cub0.txt in the working
folder, searches depth first through the positions the nine layer moves
reach, and writes the moves that solve it, or why there are none, to
outcub.txt. vestrel-check shows the cube as vestrel reads it and says what
is wrong with it. vestrel-solve gives a short solution for any real cube, in
face turns and in vestrel's nine moves, checked on vestrel's own moves.
vestrel-scan reads a cube from six photos of its faces, or from 54 measured
colours, as the most likely real cube.")
set(CPACK_PACKAGE_CONTACT "${VESTREL_CONTACT_ADDRESS}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${CMAKE_CURRENT_SOURCE_DIR}/README.md)
# The install component of cmake/install.cmake alone.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};vestrel;/")
# Beside each package, <package>.sha256: its SHA-256 and name, the line
# that `sha256sum -c` checks and that a release publishes with it.
set(CPACK_PACKAGE_CHECKSUM SHA256)
# Symbols help no user of a release build, and stripped programs are smaller.
set(CPACK_STRIP_FILES ON)

if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_PACKAGE_FILE_NAME vestrel-${PROJECT_VERSION}-win64)
  else()
    set(CPACK_PACKAGE_FILE_NAME vestrel-${PROJECT_VERSION}-win32)
  endif()
  # A zip is what every Windows system unpacks without further tools.
  set(CPACK_GENERATOR ZIP)
else()
  string(TOLOWER "${CMAKE_SYSTEM_NAME}" vestrel_package_system)
  set(CPACK_PACKAGE_FILE_NAME
      vestrel-${PROJECT_VERSION}-${vestrel_package_system}-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_GENERATOR TGZ)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    list(APPEND CPACK_GENERATOR DEB)
  endif()
endif()

# The Debian package: vestrel_<version>_<architecture>.deb, installed under
# /usr, removable with apt-get remove or dpkg --purge.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME vestrel)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The vestrel authors <${VESTREL_CONTACT_ADDRESS}>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The architecture of the code built, not of the machine that packs it.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^i[3-6]86$")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE i386)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
# The dependencies are the shared libraries the programs link (the C and C++
# run-times), found by dpkg-shlibdeps (Debian package dpkg-dev), so the
# package asks for the versions it was built against and no more.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
