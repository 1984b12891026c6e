# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (g++-mingw-w64-x86-64).
# Used for both Qt itself and the program (scripts/windows.sh):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DCMAKE_PREFIX_PATH=<Qt for Windows> -DQT_HOST_PATH=/usr
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KALIMORA_MINGW_TRIPLE x86_64-w64-mingw32)

# The "posix" thread model: GCC 12's "win32" model has no std::thread or std::mutex, which Qt 6
# needs. The price is libwinpthread-1.dll beside the program.
find_program(CMAKE_C_COMPILER NAMES ${KALIMORA_MINGW_TRIPLE}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${KALIMORA_MINGW_TRIPLE}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${KALIMORA_MINGW_TRIPLE}-windres REQUIRED)

# Libraries and headers come from the MinGW sysroot (and Qt for Windows, found through
# CMAKE_PREFIX_PATH); programs run during the build are the Linux ones.
set(CMAKE_FIND_ROOT_PATH /usr/${KALIMORA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Test programs and build steps that run a program of this build run it under Wine, through a
# wrapper that finds Qt's and the compiler's DLLs.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
