# korvel_add_test(<area> <support-target> SOURCES ...): one GoogleTest binary per area,
# registered with ctest under the prefix "<area>.". Every binary of one support family shares
# one precompiled header, built once by that family's holder (see korvel_test_pch below).
# LABELS gives the binary's tests ctest labels of their own (tests that call outside programs).
set(KORVEL_SUITE_TESTS_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/KorvelSuiteTests.cmake")

function(korvel_add_test area support)
  cmake_parse_arguments(KT "" "" "SOURCES;LIBS;LABELS;SEPARATE" ${ARGN})
  set(target test_${area})
  add_executable(${target} ${KT_SOURCES})
  # Test files are compiled a few at a time in one unit: most of their time goes to the same
  # headers. Files whose local names clash with a neighbour's are listed as SEPARATE.
  if(KORVEL_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
    # A fixture in an unnamed namespace is fine in its own file; in a batch the compiler takes
    # the file for a header and warns.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    if(KT_SEPARATE)
      set_source_files_properties(${KT_SEPARATE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endif()
  target_link_libraries(${target} PRIVATE ${support} ${KT_LIBS})
  korvel_test_pch(${support})
  target_precompile_headers(${target} REUSE_FROM korvel_test_pch_${support})
  korvel_test_optimisation(${target})
  # The CTest entries (one per test suite, see KorvelSuiteTests.cmake) are written when the
  # program is linked.
  string(REPLACE ";" "|" labels "${KT_LABELS}")
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -D "EXECUTABLE=$<TARGET_FILE:${target}>"
      -D "WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}" -D "PREFIX=${area}." -D "CTEST_FILE=${ctest_file}"
      -D "TIMEOUT=120" -D "LABELS=${labels}" -P "${KORVEL_SUITE_TESTS_SCRIPT}"
    BYPRODUCTS "${ctest_file}"
    VERBATIM)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(WRITE "${include_file}"
    "if(EXISTS \"${ctest_file}\")\n"
    "  include(\"${ctest_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# Tests are compiled with light optimisation: they build in about three quarters of the time and
# run as fast, since their time goes to the program's libraries, which keep the build type's
# optimisation. The precompiled header a test reuses must be made with the same option.
function(korvel_test_optimisation target)
  if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
    target_compile_options(${target} PRIVATE -O1)
  endif()
endfunction()

# The headers nearly every file includes, compiled once. Program headers are written in angle
# brackets so the generated header holds no absolute path and the compiler cache hits across
# clones. The model's list never names a window header: the window floor reuses it.
set(KORVEL_PCH_STD <vector> <map> <string> <memory>)
set(KORVEL_PCH_WX <wx/wxprec.h> <wx/string.h> <wx/log.h>)
set(KORVEL_PCH_MODEL <kr_core/kr_utilities.h> <kr_core/KR_Core.h> <kr_ds/KR_DS_Graph.h>
  <kr_ds/KR_DS_Node.h> <kr_ds/KR_DS_Nodeclass.h> <kr_ds/KR_DS_Edge.h> <kr_ds/KR_DS_Metadata.h>
  <kr_ds/attributes/KR_DS_ColListAttribute.h> <kr_gr/KR_Graphic.h>)

# korvel_test_pch(<support-target>): the precompiled header of one test family, built by a
# holder of its own that every binary of the family reuses. The holder compiles as the test
# executables do (position-independent executable code), or the compiler would refuse the header.
function(korvel_test_pch support)
  set(holder korvel_test_pch_${support})
  if(TARGET ${holder})
    return()
  endif()
  set(headers <gtest/gtest.h> ${KORVEL_PCH_STD})
  if(support STREQUAL "korvel_test_main_base")
    list(APPEND headers <wx/string.h> <wx/log.h>)
  elseif(support STREQUAL "korvel_test_main_gui")
    list(APPEND headers ${KORVEL_PCH_WX})
  elseif(support STREQUAL "korvel_test_program")
    list(APPEND headers ${KORVEL_PCH_WX} ${KORVEL_PCH_MODEL} <kr_gui/mdi/KR_MDI_Doc.h>)
  endif()
  add_library(${holder} OBJECT ${PROJECT_SOURCE_DIR}/tests/support/PchHolder.cpp)
  target_link_libraries(${holder} PRIVATE ${support})
  set_target_properties(${holder} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${holder} PRIVATE -fPIE)
  korvel_test_optimisation(${holder})
  target_precompile_headers(${holder} PRIVATE ${headers})
endfunction()

# korvel_pch(<target> [headers...]): the toolkit headers and any others given, compiled once
# per target.
function(korvel_pch target)
  target_precompile_headers(${target} PRIVATE ${KORVEL_PCH_WX} ${KORVEL_PCH_STD} ${ARGN})
endfunction()
