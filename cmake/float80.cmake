# The checks of the extended arithmetic (tests/float80/): the committed x87
# results rechecked by this build on every machine; on x86-64 also the model
# built a second time on the software arithmetic (qeln_model_soft) and held
# against the x87 build, the program that writes the x87 results, and the
# accuracy of the functions against MPFR where it is installed (a test
# reference only: the program never links it).
set(QELN_FLOAT80_DIR ${CMAKE_SOURCE_DIR}/tests/float80)

add_library(qeln_probe STATIC ${QELN_FLOAT80_DIR}/probe.cc
                              ${QELN_FLOAT80_DIR}/reference_results.cc)
target_link_libraries(qeln_probe PUBLIC qeln_core)

set(QELN_FLOAT80_TESTS ${QELN_FLOAT80_DIR}/reference_test.cc)
set(QELN_FLOAT80_LIBS qeln_probe)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  file(GLOB QELN_MODEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/model/*.cc)
  list(FILTER QELN_MODEL_SOURCES EXCLUDE REGEX "_test\\.cc$")
  add_library(qeln_model_soft STATIC ${QELN_MODEL_SOURCES} ${QELN_FLOAT80_DIR}/probe.cc)
  target_compile_definitions(qeln_model_soft PRIVATE QELN_SOFT_FLOAT80)
  target_link_libraries(qeln_model_soft PUBLIC qeln_core)
  list(APPEND QELN_FLOAT80_TESTS ${QELN_FLOAT80_DIR}/equivalence_test.cc)
  list(APPEND QELN_FLOAT80_LIBS qeln_model_soft)

  add_executable(qeln_make_float80_reference ${QELN_FLOAT80_DIR}/make_reference.cc)
  target_link_libraries(qeln_make_float80_reference PRIVATE qeln_probe)

  find_path(QELN_MPFR_INCLUDE mpfr.h)
  find_library(QELN_MPFR_LIBRARY mpfr)
  if(QELN_MPFR_INCLUDE AND QELN_MPFR_LIBRARY)
    list(APPEND QELN_FLOAT80_TESTS ${QELN_FLOAT80_DIR}/accuracy_test.cc)
    list(APPEND QELN_FLOAT80_LIBS ${QELN_MPFR_LIBRARY})
  endif()
endif()

add_executable(qeln_float80_tests ${QELN_FLOAT80_TESTS})
target_link_libraries(qeln_float80_tests PRIVATE ${QELN_FLOAT80_LIBS}
                      GTest::gtest GTest::gtest_main)
target_compile_definitions(qeln_float80_tests PRIVATE
  QELN_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
gtest_discover_tests(qeln_float80_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)

# The day's speed on both arithmetics (x86-64 only).
if(QELN_BENCH AND TARGET qeln_model_soft)
  find_package(benchmark REQUIRED)
  add_executable(float80_backends_bench ${CMAKE_SOURCE_DIR}/bench/float80/backends_bench.cc)
  target_include_directories(float80_backends_bench PRIVATE ${QELN_FLOAT80_DIR})
  target_link_libraries(float80_backends_bench PRIVATE qeln_probe qeln_model_soft
                        benchmark::benchmark)
  target_compile_definitions(float80_backends_bench PRIVATE
    QELN_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
endif()
