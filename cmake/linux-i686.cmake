# Builds vestrel as a 32-bit Linux program (i686) with the build machine's
# own g++ and -m32 (Debian packages g++-multilib and qemu-user), and runs
# every program the build or the tests start through QEMU's user-mode
# emulator, qemu-i386, so that a 64-bit machine whose kernel cannot execute
# 32-bit code still runs them.
#
#   cmake --preset linux-i686
#
# Debian's prebuilt GoogleTest is 64-bit only; the preset builds it from the
# sources of the package googletest (VESTREL_GTEST_SOURCE_DIR).

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -m32)

# Libraries for i386 live in their own multiarch folder; the 64-bit ones in
# /usr/lib/x86_64-linux-gnu must never be picked up.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)

find_program(VESTREL_QEMU_I386 qemu-i386 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VESTREL_QEMU_I386})
