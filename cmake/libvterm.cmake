# libvterm 0.3.3 as the imported target libvterm: Debian 13's source, built by
# tools/libvterm/build-library in the cache folder with this build's C compiler
# and flags, sanitizers and fuzzing coverage included, so that every build
# (host, sanitizers, fuzzing, the reader, the ARM suite) links its own.
string(TOUPPER "${CMAKE_BUILD_TYPE}" vterm_build_type)
separate_arguments(vterm_flags UNIX_COMMAND "${CMAKE_C_FLAGS} ${CMAKE_C_FLAGS_${vterm_build_type}}")
list(APPEND vterm_flags ${quenda_sanitizer_flags})
if(CMAKE_SYSROOT)
  list(APPEND vterm_flags "--sysroot=${CMAKE_SYSROOT}")
endif()

execute_process(
  COMMAND ${PROJECT_SOURCE_DIR}/tools/libvterm/build-library ${CMAKE_C_COMPILER} ${CMAKE_AR} ${vterm_flags}
  OUTPUT_VARIABLE vterm_prefix OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE vterm_status)
if(NOT vterm_status EQUAL 0)
  message(FATAL_ERROR "libvterm could not be fetched or built (tools/libvterm/build-library says why above)")
endif()
message(STATUS "libvterm 0.3.3: ${vterm_prefix}")
# A patch changed, added or removed, or the series reordered, builds the
# library again at the next build.
file(GLOB vterm_patches "${PROJECT_SOURCE_DIR}/tools/libvterm/patches/*.patch")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/tools/libvterm/build-library"
  "${PROJECT_SOURCE_DIR}/tools/libvterm/patches"
  "${PROJECT_SOURCE_DIR}/tools/libvterm/patches/series" ${vterm_patches})

add_library(libvterm STATIC IMPORTED)
set_target_properties(libvterm PROPERTIES
  IMPORTED_LOCATION "${vterm_prefix}/lib/libvterm.a"
  INTERFACE_INCLUDE_DIRECTORIES "${vterm_prefix}/include")
