# The part of the two MinGW-w64 toolchain files that does not depend on the
# target: they set CMAKE_SYSTEM_PROCESSOR and VESTREL_MINGW_TRIPLE, then
# include this file.

set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${VESTREL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VESTREL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VESTREL_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW-w64 tree only, programs from the
# build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VESTREL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's own run-time (libgcc, libstdc++, winpthread) goes into the
# executable rather than beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
