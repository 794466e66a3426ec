# Cross-compiles vestrel into a 32-bit Windows console program (vestrel.exe)
# with the MinGW-w64 compilers of the posix thread model, linked statically:
# the .exe needs no DLL beyond those that come with Windows.
#
#   cmake -S . -B build/windows-i686 -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
#     -DVESTREL_BUILD_TESTS=OFF -DVESTREL_BUILD_BENCHMARKS=OFF

set(CMAKE_SYSTEM_PROCESSOR i686)
set(VESTREL_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
