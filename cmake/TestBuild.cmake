# Each test file is small, yet parses GoogleTest (and for the widget tests, Qt) again and
# instantiates the same templates again; that, not the test code, is most of the time
# it takes to build the suites. A unity build compiles several test files as one
# translation unit, which more than halves the suites' compile time in both the
# normal and the sanitizer build. A precompiled header of GoogleTest and Qt, alone or
# on top of the unity build, saved less: its own compilation ate the gain.
#
# BREVIK_TEST_UNITY_BUILD=OFF compiles each test file alone again: an edit to one test
# then recompiles only that file, which suits a long edit-compile session on one suite.
option(BREVIK_TEST_UNITY_BUILD "Compile the test programs several files at a time" ON)
set(BREVIK_TEST_UNITY_BATCH 8 CACHE STRING "Test files per unity translation unit")

# Names at file scope in a test file (anonymous namespace included) must differ from
# those of every other file of the same program, as the files may share a unit.
function(brevik_test_unity_build target)
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ${BREVIK_TEST_UNITY_BUILD}
    UNITY_BUILD_BATCH_SIZE ${BREVIK_TEST_UNITY_BATCH})
endfunction()
