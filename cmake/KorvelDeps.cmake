# Finds the Debian packages the build needs and wraps them in imported targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# wxWidgets through wx-config: one target for wxBase (strings, sockets, threads)
# and one for the whole GUI toolkit.
find_program(WX_CONFIG NAMES wx-config REQUIRED)
function(_korvel_wx target libs)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${libs} OUTPUT_VARIABLE _cf OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${WX_CONFIG} --libs ${libs} OUTPUT_VARIABLE _lf OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(_cf UNIX_COMMAND "${_cf}")
  separate_arguments(_lf UNIX_COMMAND "${_lf}")
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(_defs "")
  set(_incs "")
  set(_opts "")
  foreach(f IN LISTS _cf)
    if(f MATCHES "^-D(.*)")
      list(APPEND _defs "${CMAKE_MATCH_1}")
    elseif(f MATCHES "^-I(.*)")
      list(APPEND _incs "${CMAKE_MATCH_1}")
    else()
      list(APPEND _opts "${f}")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_COMPILE_DEFINITIONS "${_defs}"
    INTERFACE_INCLUDE_DIRECTORIES "${_incs}"
    INTERFACE_COMPILE_OPTIONS "${_opts}"
    INTERFACE_LINK_LIBRARIES "${_lf}")
endfunction()
_korvel_wx(wx::base "base,net,xml")
_korvel_wx(wx::gui "std,aui,propgrid,richtext,html,xml,net,adv")

pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
pkg_check_modules(SDL2MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(GVC REQUIRED IMPORTED_TARGET libgvc)
find_package(ZLIB REQUIRED)
find_package(Boost REQUIRED COMPONENTS regex)

find_path(GMP_INCLUDE_DIR gmpxx.h REQUIRED)
find_library(GMP_LIB gmp REQUIRED)
find_library(GMPXX_LIB gmpxx REQUIRED)
add_library(korvel_gmp INTERFACE)
target_include_directories(korvel_gmp INTERFACE ${GMP_INCLUDE_DIR})
target_link_libraries(korvel_gmp INTERFACE ${GMPXX_LIB} ${GMP_LIB})

find_path(SUNDIALS_INCLUDE_DIR cvode/cvode.h REQUIRED)
find_library(SUNDIALS_CVODE_LIB sundials_cvode REQUIRED)
find_library(SUNDIALS_NVEC_LIB sundials_nvecserial REQUIRED)
# Sparse direct linear solver for large stiff nets: SUNDIALS' KLU module over SuiteSparse.
find_library(SUNDIALS_KLU_LIB sundials_sunlinsolklu REQUIRED)
find_library(SUNDIALS_SPARSE_LIB sundials_sunmatrixsparse REQUIRED)
find_library(KLU_LIB klu REQUIRED)
find_path(KLU_INCLUDE_DIR klu.h PATH_SUFFIXES suitesparse REQUIRED)
add_library(korvel_sundials INTERFACE)
target_include_directories(korvel_sundials INTERFACE ${SUNDIALS_INCLUDE_DIR} ${KLU_INCLUDE_DIR})
target_link_libraries(korvel_sundials INTERFACE ${SUNDIALS_CVODE_LIB} ${SUNDIALS_KLU_LIB} ${SUNDIALS_SPARSE_LIB}
                      ${SUNDIALS_NVEC_LIB} ${KLU_LIB})

find_path(SBML_INCLUDE_DIR sbml/SBMLTypes.h REQUIRED)
find_library(SBML_LIB sbml REQUIRED)
add_library(korvel_sbml INTERFACE)
target_include_directories(korvel_sbml INTERFACE ${SBML_INCLUDE_DIR})
target_link_libraries(korvel_sbml INTERFACE ${SBML_LIB})

find_path(GECODE_INCLUDE_DIR gecode/int.hh REQUIRED)
add_library(korvel_gecode INTERFACE)
target_include_directories(korvel_gecode INTERFACE ${GECODE_INCLUDE_DIR})
foreach(_g search minimodel int set kernel support)
  find_library(GECODE_${_g}_LIB gecode${_g} REQUIRED)
  target_link_libraries(korvel_gecode INTERFACE ${GECODE_${_g}_LIB})
endforeach()

find_package(BISON REQUIRED)
find_package(FLEX REQUIRED)

# The benchmarks share the tests' net helpers, which link GoogleTest.
if(KORVEL_BUILD_TESTS OR KORVEL_BUILD_BENCH)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(KORVEL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
