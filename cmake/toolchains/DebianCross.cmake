# Shared by the target toolchain files: Debian's cross compilers for one triple, with the target's
# system root under /usr/<triple>, and Debian's user-mode emulator so that CTest runs the target's
# test binaries on this machine.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${QUORVEL_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${QUORVEL_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${QUORVEL_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -L points the emulator at the target's dynamic loader and libraries.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/${QUORVEL_EMULATOR} -L /usr/${QUORVEL_TRIPLE})
