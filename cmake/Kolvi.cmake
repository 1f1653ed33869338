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

# kolvi_layers(TABLE): one library kolvi_<name> for every src/<name> row of
# the layer table (cmake/layers.txt) but the window layer, linked with the
# libraries of the folders the row allows, and with KOLVI_LIBS_<name> (the
# outside libraries of that folder).  A folder's own CMakeLists.txt, when
# it has one, is included afterwards for anything else it needs.
function(kolvi_layers table)
  file(STRINGS "${table}" rows REGEX "^src/")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "[ \t]+" ";" cells "${row}")
    list(POP_FRONT cells folder)
    get_filename_component(name "${folder}" NAME)
    if(name STREQUAL "ui")
      continue()
    endif()
    set(libs ${KOLVI_LIBS_${name}})
    foreach(dep IN LISTS cells)
      if(NOT dep STREQUAL "Qt")
        list(APPEND libs kolvi_${dep})
      endif()
    endforeach()
    kolvi_library(kolvi_${name} DIRS ${folder} LIBS ${libs})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${folder}/CMakeLists.txt)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${folder})
    endif()
  endforeach()
endfunction()
