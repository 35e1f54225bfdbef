# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which
# std::thread and std::mutex need), and runs the resulting programs under Wine.
#
#   cmake -S . -B build/windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#     -DVARNELLE_DEPS_PREFIX=<folder with nettle and GoogleTest built for Windows>
#
# scripts/windows/test.sh does all of this for the core and its tests. The programs also need
# -DVARNELLE_QT_PREFIX=<Qt built for Windows>; scripts/windows/build.sh passes both to the
# windows-cross preset.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VARNELLE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VARNELLE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VARNELLE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VARNELLE_MINGW_TRIPLE}-windres)

# Libraries, headers and CMake packages come only from the MinGW sysroot and from the folder of
# dependencies built for Windows, never from the build machine; programs (pkg-config, the
# compilers) come from the build machine. A folder named in CMAKE_PREFIX_PATH or by pkg-config
# that already lies inside one of these roots is searched as it is.
set(CMAKE_FIND_ROOT_PATH /usr/${VARNELLE_MINGW_TRIPLE})
if(VARNELLE_DEPS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${VARNELLE_DEPS_PREFIX}")
endif()
# Qt built for Windows (scripts/windows/qt.sh); its moc, rcc and uic come from the build machine's
# Qt, which the cross-built Qt finds by itself.
if(VARNELLE_QT_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${VARNELLE_QT_PREFIX}")
endif()
# The checks CMake compiles in their own projects read this file again: hand them the folders.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VARNELLE_DEPS_PREFIX VARNELLE_QT_PREFIX)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread linked in, so that a program needs no DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest (and add_custom_command with a built program) run the .exe files through Wine.
get_filename_component(VARNELLE_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${VARNELLE_SOURCE_ROOT}/scripts/windows/wine-run.sh")
