# korvel_add_test(<area> <support-target> SOURCES ...): one GoogleTest binary per area,
# registered with ctest under the prefix "<area>.".
function(korvel_add_test area support)
  cmake_parse_arguments(KT "" "" "SOURCES;LIBS" ${ARGN})
  set(target test_${area})
  add_executable(${target} ${KT_SOURCES})
  target_link_libraries(${target} PRIVATE ${support} ${KT_LIBS})
  target_compile_definitions(${target} PRIVATE
    KORVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KORVEL_DEFAULT_TESTDATA="${PROJECT_SOURCE_DIR}/../shared/testdata")
  gtest_discover_tests(${target} TEST_PREFIX "${area}." DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "KORVEL_TEST=1")
endfunction()

# korvel_pch(<target>): the toolkit headers, compiled once per target.
function(korvel_pch target)
  target_precompile_headers(${target} PRIVATE
    <wx/wxprec.h> <wx/string.h> <wx/log.h> <vector> <map> <string> <memory>)
endfunction()
