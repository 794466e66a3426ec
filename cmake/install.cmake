# What `cmake --install` puts in place, all in one file; the packages
# (cmake/packaging.cmake) hold exactly this.
#
# Linux and other Unix systems: the programs in the binary folder of the
# chosen prefix (bin/), the README, the licence and the example cube file in
# its documentation folder (share/doc/vestrel/), where packaged programs keep
# them, with vestrel-scan's examples (six photos of a cube's faces and an
# RGB text) in its folder scan/. Windows: everything side by side in one
# folder, because that is how a program downloaded as a zip is unpacked and
# run there; started from that folder, vestrel.exe reads the example
# cub0.txt beside it at once.

include(GNUInstallDirs)

if(WIN32)
  set(VESTREL_INSTALL_BINDIR .)
  set(VESTREL_INSTALL_DOCDIR .)
  set(VESTREL_INSTALL_WEBDIR web)
else()
  set(VESTREL_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(VESTREL_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
  set(VESTREL_INSTALL_WEBDIR ${CMAKE_INSTALL_DATADIR}/vestrel/web)
endif()

# One component, so that a package holds these files and nothing that a
# build brings along from elsewhere (such as a test framework built from
# its sources).
install(TARGETS vestrel
        RUNTIME DESTINATION ${VESTREL_INSTALL_BINDIR} COMPONENT vestrel)
foreach(tool vestrel-check vestrel-solve vestrel-scan)
  if(TARGET ${tool})
    install(TARGETS ${tool}
            RUNTIME DESTINATION ${VESTREL_INSTALL_BINDIR} COMPONENT vestrel)
  endif()
endforeach()
install(FILES README.md LICENSE examples/cub0.txt
        DESTINATION ${VESTREL_INSTALL_DOCDIR} COMPONENT vestrel)
install(FILES examples/scan/front.jpg examples/scan/back.jpg
              examples/scan/top.jpg examples/scan/bottom.jpg
              examples/scan/left.jpg examples/scan/right.jpg
              examples/scan/colours.txt
        DESTINATION ${VESTREL_INSTALL_DOCDIR}/scan COMPONENT vestrel)
# The web page, one file, once scripts/build-page.sh has built it (the
# release script and the package stage build it first): in share/vestrel/web,
# or in a web folder beside the Windows programs. A build without it (a
# tree where the page was never built) installs the programs alone.
set(VESTREL_WEB_PAGE "${PROJECT_SOURCE_DIR}/out/page/index.html" CACHE FILEPATH
    "The built web page that the packages hold, when it exists")
install(FILES ${VESTREL_WEB_PAGE} DESTINATION ${VESTREL_INSTALL_WEBDIR}
        COMPONENT vestrel OPTIONAL)
