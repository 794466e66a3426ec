# What `cmake --install` puts in place, all in one file: the program goes to
# the binary folder of the chosen prefix (bin/ by default).

include(GNUInstallDirs)

install(TARGETS vestrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
