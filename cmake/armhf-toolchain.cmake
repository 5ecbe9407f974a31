# Cross build for the printer's processor (32-bit ARM, armhf) with Debian's
# multiarch packages: the arm-linux-gnueabihf compilers, the libraries and
# CMake packages of the armhf multiarch folders (/usr/lib/arm-linux-gnueabihf),
# and the host's programs (moc, uic, rcc, lrelease). pkg-config must look only
# at the armhf folders: scripts/test.sh sets PKG_CONFIG_LIBDIR for it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
# GCC notes on every call that passes an initializer list by value that its
# ARM calling convention changed in GCC 7.1; everything here is built by one
# compiler, so the note tells nothing.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
