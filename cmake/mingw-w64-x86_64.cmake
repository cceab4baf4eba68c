# Cross build for 64-bit Windows with Debian's MinGW-w64 (win32 thread model). Programs built here
# run under Wine through scripts/wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SNUGVIEW_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SNUGVIEW_MINGW_PREFIX}-gcc-win32)
set(CMAKE_CXX_COMPILER ${SNUGVIEW_MINGW_PREFIX}-g++-win32)
set(CMAKE_RC_COMPILER ${SNUGVIEW_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SNUGVIEW_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs carry their runtime inside, so Wine needs no MinGW DLLs on its search path.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

get_filename_component(SNUGVIEW_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${SNUGVIEW_SOURCE_ROOT}/scripts/wine-run.sh")

# -O2 rather than CMake's -O3: GCC 12 at -O3 warns falsely (-Wrestrict) inside std::string's
# concatenation, which -Werror turns into a failed build; -O2 also keeps the module smaller.
# CMake's platform file appends -O3 to any *_INIT value, so the cache entries are set here.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags for Release builds")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags for Release builds")
