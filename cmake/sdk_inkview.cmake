# The framework's library from the SDK, as the imported target inkview. The
# reader finds it by the name libinkview.so: a library without a SONAME is
# linked by that name, never by the build machine's path to it.
set(sdk_library "${INKVIEW_SDK_DIR}/lib/libinkview.so")
if(NOT EXISTS "${sdk_library}" OR NOT EXISTS "${INKVIEW_SDK_DIR}/include/inkview.h")
  message(FATAL_ERROR "INKVIEW_SDK_DIR (${INKVIEW_SDK_DIR}) must be the SDK's usr/local folder, "
                      "with include/inkview.h and lib/libinkview.so")
endif()

find_program(QUENDA_READELF NAMES ${CMAKE_READELF} readelf REQUIRED)
execute_process(COMMAND ${QUENDA_READELF} -d "${sdk_library}" OUTPUT_VARIABLE sdk_dynamic
                RESULT_VARIABLE readelf_status)
if(NOT readelf_status EQUAL 0)
  message(FATAL_ERROR "cannot read ${sdk_library} with ${QUENDA_READELF}")
endif()

add_library(inkview SHARED IMPORTED)
set_target_properties(inkview PROPERTIES
  IMPORTED_LOCATION "${sdk_library}"
  INTERFACE_INCLUDE_DIRECTORIES "${INKVIEW_SDK_DIR}/include")
if(NOT sdk_dynamic MATCHES "\\(SONAME\\)")
  set_target_properties(inkview PROPERTIES IMPORTED_NO_SONAME TRUE)
endif()
