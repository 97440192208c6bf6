# Cross-building the Windows program on Debian with mingw-w64: 64-bit x86
# (so doubles are SSE2 doubles, never x87), POSIX threads, and the C and C++
# runtimes linked in, so that the program needs only what Windows itself has.
#   cmake --preset windows
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)
find_program(CMAKE_AR ${_triple}-ar)
find_program(CMAKE_RANLIB ${_triple}-ranlib)
find_program(CMAKE_STRIP ${_triple}-strip)
find_program(CMAKE_OBJDUMP ${_triple}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static: without it the program imports libwinpthread-1.dll and will not
# start on a machine without it. No time stamp: the same sources give the
# same program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
# A release is -O2, as the Linux build's is (GCC 12's -O3 also warns wrongly
# about std::string), and carries no symbols: the program ships as built.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Compiler flags of a release")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-s -Wl,--gc-sections" CACHE STRING "Linker flags of a release")
