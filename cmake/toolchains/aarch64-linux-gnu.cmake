# Cross build for 64-bit Arm Linux (aarch64) with Debian's cross compiler and the arm64
# builds of the libraries (multiarch: dpkg --add-architecture arm64; libsdl2-dev:arm64, ...).
# Tests and tools run through qemu-user-static, so `ctest` works on an x86-64 machine.
#
#   cmake -S . -B build-arm64 -G Ninja --toolchain cmake/toolchains/aarch64-linux-gnu.cmake
#
# tools/arm64/build.sh does all of it (packages, configure, build, test).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Debian's multiarch layout keeps arm64 libraries in /usr/lib/aarch64-linux-gnu and shares
# the headers in /usr/include, so the root stays "/" and only the library folder changes.
# Programs (pkg-config, python) are the build machine's own.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")

# Without binfmt_misc (containers) the kernel cannot start an arm64 binary by itself:
# CTest and custom commands go through the emulator. The arm64 loader and libraries are
# where multiarch put them, so qemu needs no -L prefix.
find_program(HILLVEX_QEMU_AARCH64 qemu-aarch64-static qemu-aarch64)
if(HILLVEX_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${HILLVEX_QEMU_AARCH64})
endif()
