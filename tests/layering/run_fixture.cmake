# Configures the fixture project with one LAYERING_CASE and checks that the include
# layering check lets it through or stops it with the expected complaints, no others.
#   cmake -DCASE=... -DFIXTURE=... -DMODULE=... -DWORK=... -DGENERATOR=... -P run_fixture.cmake
set(expected "")
if(CASE STREQUAL "all_linked" OR CASE STREQUAL "private_link_counts")
  set(passes TRUE)
elseif(CASE STREQUAL "inner_folder_is_its_own_library")
  set(passes FALSE)
  list(APPEND expected "top: src/top/top.cpp includes \"low/deep/deep.h\" of 'deep', which it does not link")
elseif(CASE STREQUAL "library_header_unlinked")
  set(passes FALSE)
  list(APPEND expected "mid: src/mid/mid.h includes \"low/low.h\" of 'low', which it does not link")
elseif(CASE STREQUAL "program_links_nothing")
  set(passes FALSE)
  list(APPEND expected
    "top: src/top/top.cpp includes \"low/deep/deep.h\" of 'deep', which it does not link"
    "top: src/top/top.cpp includes \"low/low.h\" of 'low', which it does not link"
    "top: src/top/top.cpp includes \"mid/mid.h\" of 'mid', which it does not link"
    "mid: src/mid/mid.h includes \"low/low.h\" of 'low', which it does not link")
else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()

file(REMOVE_RECURSE "${WORK}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${FIXTURE}" -B "${WORK}" -G "${GENERATOR}"
          "-DLAYERING_CASE=${CASE}" "-DBREVIK_LAYERING_MODULE=${MODULE}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)

if(passes AND NOT status EQUAL 0)
  message(FATAL_ERROR "${CASE}: the configuration failed, but every include is linked:\n${output}")
endif()
if(NOT passes AND status EQUAL 0)
  message(FATAL_ERROR "${CASE}: the configuration passed, but an include is not linked:\n${output}")
endif()
foreach(line IN LISTS expected)
  string(FIND "${output}" "  ${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${CASE}: the complaint '${line}' is missing:\n${output}")
  endif()
endforeach()
# No complaint beyond the expected ones.
string(REGEX MATCHALL "which it does not link" complaints "${output}")
list(LENGTH complaints count)
list(LENGTH expected expectedCount)
if(NOT count EQUAL expectedCount)
  message(FATAL_ERROR "${CASE}: ${count} complaints, expected ${expectedCount}:\n${output}")
endif()
