# Cross-compiles vestrel into a 64-bit Windows console program (vestrel.exe)
# with the MinGW-w64 compilers of the posix thread model, linked statically:
# the .exe needs no DLL beyond those that come with Windows.
#
#   cmake -S . -B build/windows-x86_64 -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#     -DVESTREL_BUILD_TESTS=OFF -DVESTREL_BUILD_BENCHMARKS=OFF

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VESTREL_MINGW_TRIPLE x86_64-w64-mingw32)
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
