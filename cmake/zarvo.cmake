# Target names follow the folder's path from the project root, "/" written "_":
#   a library of engine/<path>          engine_<path>          (engine/net/testing: engine_net_testing)
#   a library of another <path>         zarvo_<path>           (data/content: zarvo_data_content)
#   a library of tests/<path>           zarvo_test_<path>      (tests/support: zarvo_test_support)
#   the test program of tests/<path>    <path>_tests           (tests/data/content: data_content_tests)
# zarvo_library and zarvo_test take that name when none is given. A folder with several
# targets names each one, starting with its folder's name and "_" (app/: zarvo_app_options).
function(zarvo_folder_target out kind)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" flat "${rel}")
  if(kind STREQUAL "test")
    string(REGEX REPLACE "^tests_" "" flat "${flat}")
    set(name "${flat}_tests")
  elseif(flat MATCHES "^engine(_|$)")
    set(name "${flat}")
  elseif(flat MATCHES "^tests_")
    string(REGEX REPLACE "^tests_" "zarvo_test_" name "${flat}")
  else()
    set(name "zarvo_${flat}")
  endif()
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# Sets <out> to the target name of a zarvo_library or zarvo_test call: its first argument
# when that is not a keyword, else the folder's name; <rest> to the other arguments. A name
# given that is neither the folder's name nor starts with it followed by "_" stops the
# configuration.
macro(zarvo_target_name out rest kind)
  zarvo_folder_target(_zarvo_derived ${kind})
  set(${rest} ${ARGN})
  list(LENGTH ${rest} _zarvo_n)
  set(${out} ${_zarvo_derived})
  if(_zarvo_n GREATER 0)
    list(GET ${rest} 0 _zarvo_first)
    if(NOT _zarvo_first MATCHES "^(DEPS|SOURCES)$")
      list(REMOVE_AT ${rest} 0)
      # Several targets in one folder: <name>_<part>, or <path>_<part>_tests for tests.
      string(REGEX REPLACE "_tests$" "" _zarvo_stem "${_zarvo_derived}")
      string(FIND "${_zarvo_first}" "${_zarvo_stem}_" _zarvo_at)
      if(NOT _zarvo_first STREQUAL _zarvo_derived AND NOT _zarvo_at EQUAL 0)
        message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}: target '${_zarvo_first}' should be "
                            "named '${_zarvo_derived}' after its folder (or start with "
                            "'${_zarvo_stem}_' when the folder holds several targets)")
      endif()
      set(${out} ${_zarvo_first})
    endif()
  endif()
endmacro()

# zarvo_library([<name>] [SOURCES <files...>] [DEPS <targets...>])
# A static library of every .cpp under the calling folder (not its sub-folders that
# have their own CMakeLists.txt), or of SOURCES. Headers are included from the project
# root, as "engine/core/object.h".
function(zarvo_library)
  zarvo_target_name(name args library ${ARGN})
  cmake_parse_arguments(ZL "" "" "DEPS;SOURCES" ${args})
  if(NOT ZL_SOURCES)
    file(GLOB ZL_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ZL_SOURCES)
    # Headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ZL_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${ZL_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ZL_DEPS})
endfunction()

# zarvo_test([<name>] [SOURCES <files...>] [DEPS <targets...>])
# One test program of every .cpp in the calling folder (or of SOURCES), its cases registered
# with CTest.
function(zarvo_test)
  zarvo_target_name(name args test ${ARGN})
  cmake_parse_arguments(ZT "" "" "DEPS;SOURCES" ${args})
  set(sources ${ZT_SOURCES})
  if(NOT sources)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ZT_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ZARVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZARVO_BINARY_DIR="${PROJECT_BINARY_DIR}"
    ZARVO_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    ZARVO_GENERATED_FIXTURES_DIR="${PROJECT_BINARY_DIR}/fixtures")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen;SDL_RENDER_DRIVER=software")
endfunction()

# Adds every sub-folder of the calling folder that has a CMakeLists.txt, in name order.
function(zarvo_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    # ZARVO_SKIP_DIRS (paths from the project root) leaves folders out of a local build.
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${child})
    if(rel IN_LIST ZARVO_SKIP_DIRS)
      continue()
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
