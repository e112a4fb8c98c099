# 32-bit ARM target (hard-float ABI): Debian's g++-arm-linux-gnueabihf, run under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(QUORVEL_TRIPLE arm-linux-gnueabihf)
set(QUORVEL_EMULATOR qemu-arm)
# Everything here is built by one compiler, so GCC 7.1's change of how some arguments are passed
# on ARM is no concern; its note would bury real diagnostics.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
