# kolvi_library(NAME DIR... [LIBS lib...]): a static library of every .cpp in
# the given source directories.
function(kolvi_library name)
  cmake_parse_arguments(K "" "" "DIRS;LIBS" ${ARGN})
  set(srcs)
  foreach(d IN LISTS K_DIRS)
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${K_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${K_LIBS})
  endif()
  if(srcs)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  else()
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
  endif()
endfunction()

# kolvi_test(NAME DIR [LIBS lib...]): one GoogleTest program of every .cpp in
# tests/DIR, registered with ctest.
function(kolvi_test name dir)
  cmake_parse_arguments(K "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${K_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(${name} PRIVATE
    KOLVI_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    KOLVI_DATA="${CMAKE_SOURCE_DIR}/data"
    KOLVI_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 1800)
endfunction()
