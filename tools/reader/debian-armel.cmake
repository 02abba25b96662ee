# The simulator and the tests for the reader's ARM: Debian's cross compiler
# against the armel sysroot of tools/reader/make-sysroot (QUENDA_ARMEL_SYSROOT),
# soft-float calls with the reader's FPU, plain char signed as in the SDK, and
# qemu running the programs.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
if(NOT QUENDA_ARMEL_SYSROOT)
  set(QUENDA_ARMEL_SYSROOT "$ENV{QUENDA_ARMEL_SYSROOT}")
endif()
if(NOT IS_DIRECTORY "${QUENDA_ARMEL_SYSROOT}")
  message(FATAL_ERROR "QUENDA_ARMEL_SYSROOT must name the armel sysroot (tools/reader/make-sysroot)")
endif()
set(ENV{QUENDA_ARMEL_SYSROOT} "${QUENDA_ARMEL_SYSROOT}")

set(CMAKE_SYSROOT "${QUENDA_ARMEL_SYSROOT}")
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)
set(reader_cpu_flags "-mcpu=cortex-a8 -mfpu=neon -mfloat-abi=softfp -fsigned-char")
set(CMAKE_C_FLAGS_INIT "${reader_cpu_flags}")
set(CMAKE_CXX_FLAGS_INIT "${reader_cpu_flags}")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm-static -L "${QUENDA_ARMEL_SYSROOT}")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${QUENDA_ARMEL_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${QUENDA_ARMEL_SYSROOT}/usr/lib/arm-linux-gnueabi/pkgconfig:${QUENDA_ARMEL_SYSROOT}/usr/share/pkgconfig")
