# Run at every build (cmake -P): writes the version's source and the launcher's
# version line, each only when its text changed, so an unchanged commit
# rebuilds nothing. The commit is the source tree's own, or "unknown" when the
# tree is not a git checkout of its own (an unpacked archive).
# Variables: SOURCE_DIR, VERSION, SOURCE_OUT, TEXT_OUT.
set(commit unknown)
find_program(git_program git)
if(git_program)
  execute_process(COMMAND ${git_program} -C ${SOURCE_DIR} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top RESULT_VARIABLE top_status
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(top_status EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
  endif()
  if(top_status EQUAL 0 AND top STREQUAL source)
    execute_process(COMMAND ${git_program} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                    OUTPUT_VARIABLE hash RESULT_VARIABLE hash_status
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${git_program} -C ${SOURCE_DIR} status --porcelain
                            --untracked-files=no
                    OUTPUT_VARIABLE changes RESULT_VARIABLE changes_status ERROR_QUIET)
    if(hash_status EQUAL 0 AND NOT hash STREQUAL "")
      set(commit ${hash})
      if(changes_status EQUAL 0 AND NOT changes STREQUAL "")
        string(APPEND commit "-modified")
      endif()
    endif()
  endif()
endif()

set(source_text "// Written by cmake/write_version.cmake at build time.
#include \"config/version.h\"

namespace version {
const char* const number = \"${VERSION}\";
const char* const commit = \"${commit}\";
}  // namespace version
")
set(line_text "quenda ${VERSION} (commit ${commit})\n")

function(write_if_changed path text)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${path} "${text}")
endfunction()
write_if_changed(${SOURCE_OUT} "${source_text}")
write_if_changed(${TEXT_OUT} "${line_text}")
