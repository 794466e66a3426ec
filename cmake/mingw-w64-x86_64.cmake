# Cross-compiles vestrel into a 64-bit Windows console program (vestrel.exe)
# with the MinGW-w64 compilers of the posix thread model, linked statically:
# the .exe needs no DLL beyond those that come with Windows.
#
#   cmake -S . -B build/windows-x86_64 -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#     -DVESTREL_BUILD_TESTS=OFF -DVESTREL_BUILD_BENCHMARKS=OFF

set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VESTREL_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
