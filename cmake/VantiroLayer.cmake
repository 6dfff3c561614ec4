# One static library per layer, built from every source file in its folder, so that adding a
# file to a layer needs no edit here. Includes are written from src/: "text/whitespace.hpp".
function(vantiro_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.hpp)
  add_library(vantiro_${name} STATIC ${sources})
  target_include_directories(vantiro_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vantiro_${name} PUBLIC ${ARG_DEPS})
endfunction()

# One GoogleTest executable per layer, built from every *_test.cpp in the folder. Tests find
# their fixtures under tests/data and the shared real-world corpus beside the checkout, through
# test_support::source_dir() (vantiro_test_paths).
function(vantiro_layer_tests layer)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${layer} ${sources})
  target_link_libraries(test_${layer} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(test_${layer} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${layer} PRIVATE vantiro_test_paths)
  gtest_discover_tests(test_${layer} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       DISCOVERY_TIMEOUT 60)
endfunction()
