# The reader's binary: zig 0.11's wrappers from tools/reader/get-zig (their
# folder in QUENDA_ZIG_BIN) for 32-bit soft-float ARM against glibc 2.23,
# with zig's C++ library linked in, plain char signed as in the SDK, the stack
# protector and the C library's checked calls.
# QUENDA_READER_DEPS names a folder of static libraries with their pkg-config
# files.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
if(NOT QUENDA_ZIG_BIN)
  set(QUENDA_ZIG_BIN "$ENV{QUENDA_ZIG_BIN}")
endif()
if(NOT EXISTS "${QUENDA_ZIG_BIN}/c++")
  message(FATAL_ERROR "QUENDA_ZIG_BIN must name the folder of zig's wrappers (tools/reader/get-zig)")
endif()
set(ENV{QUENDA_ZIG_BIN} "${QUENDA_ZIG_BIN}")

set(CMAKE_C_COMPILER "${QUENDA_ZIG_BIN}/cc")
set(CMAKE_CXX_COMPILER "${QUENDA_ZIG_BIN}/c++")
set(CMAKE_AR "${QUENDA_ZIG_BIN}/ar" CACHE FILEPATH "")
set(CMAKE_RANLIB "${QUENDA_ZIG_BIN}/ranlib" CACHE FILEPATH "")
set(CMAKE_C_FLAGS_INIT "-fsigned-char -fstack-protector-strong")
set(CMAKE_CXX_FLAGS_INIT "-fsigned-char -fstack-protector-strong")
# CMake appends its own -O3 to a _INIT value, where it wins: the release flags
# are set whole. zig 0.11 builds the same code for -O2 and -O3.
set(reader_release_flags "-O2 -DNDEBUG -D_FORTIFY_SOURCE=2")
set(CMAKE_C_FLAGS_RELEASE "${reader_release_flags}" CACHE STRING "The reader's release flags" FORCE)
set(CMAKE_CXX_FLAGS_RELEASE "${reader_release_flags}" CACHE STRING "The reader's release flags" FORCE)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
if(NOT QUENDA_READER_DEPS)
  set(QUENDA_READER_DEPS "$ENV{QUENDA_READER_DEPS}")
endif()
if(QUENDA_READER_DEPS)
  set(ENV{QUENDA_READER_DEPS} "${QUENDA_READER_DEPS}")
  set(ENV{PKG_CONFIG_LIBDIR} "${QUENDA_READER_DEPS}/lib/pkgconfig")
  unset(ENV{PKG_CONFIG_PATH})
  unset(ENV{PKG_CONFIG_SYSROOT_DIR})
endif()
