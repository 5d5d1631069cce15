# Run after a test program is linked: lists its tests and writes the CTest file that runs them
# one test suite per process. Starting a test program costs far more than most tests take (it
# loads the GUI toolkit and every library), so a process per test would spend most of the run
# starting up. A test whose name holds "Screenshot" reads pixels back from the screen: it gets an
# entry of its own, so the test script can run those alone.
#
# Expects: EXECUTABLE, WORKING_DIR, PREFIX, CTEST_FILE, TIMEOUT, and optionally LABELS (a list
# joined with "|").
cmake_minimum_required(VERSION 3.16)

execute_process(
  COMMAND "${EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}"
  TIMEOUT ${TIMEOUT}
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing_errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${CTEST_FILE}")
  message(FATAL_ERROR "Listing the tests of ${EXECUTABLE} failed (${result}):\n${listing}\n${listing_errors}")
endif()

string(REPLACE "|" ";" labels "${LABELS}")
set(properties ENVIRONMENT "KORVEL_TEST=1" WORKING_DIRECTORY "${WORKING_DIR}")
if(labels)
  list(APPEND properties LABELS "${labels}")
endif()
set(property_text "")
foreach(item IN LISTS properties)
  string(APPEND property_text " [==[${item}]==]")
endforeach()

set(script "")
set(suite "")
set(suite_tests 0)
set(suite_screenshots 0)

function(korvel_flush_suite)
  if(suite STREQUAL "" OR suite_tests EQUAL 0)
    return()
  endif()
  if(suite_screenshots GREATER 0)
    set(filter "${suite}.*-${suite}.*Screenshot*")
  else()
    set(filter "${suite}.*")
  endif()
  string(APPEND script "add_test([==[${PREFIX}${suite}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n")
  string(APPEND script "set_tests_properties([==[${PREFIX}${suite}]==] PROPERTIES${property_text})\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Parameters and type names follow a "#"; they are not part of the names.
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    korvel_flush_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(suite_tests 0)
    set(suite_screenshots 0)
  elseif(line MATCHES "^  ([^ ]+)$")
    set(test "${CMAKE_MATCH_1}")
    if(test MATCHES "^DISABLED_" OR suite MATCHES "^DISABLED_")
      continue()
    endif()
    if(test MATCHES "Screenshot")
      math(EXPR suite_screenshots "${suite_screenshots} + 1")
      string(APPEND script "add_test([==[${PREFIX}${suite}.${test}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${suite}.${test}]==])\n")
      string(APPEND script "set_tests_properties([==[${PREFIX}${suite}.${test}]==] PROPERTIES${property_text})\n")
    else()
      math(EXPR suite_tests "${suite_tests} + 1")
    endif()
  endif()
endforeach()
korvel_flush_suite()

file(WRITE "${CTEST_FILE}" "${script}")
