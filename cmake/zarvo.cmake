# zarvo_library(<name> [DEPS <targets...>])
# A static library of every .cpp under the calling folder (not its sub-folders that
# have their own CMakeLists.txt). Headers are included from the project root,
# as "engine/core/object.h".
function(zarvo_library name)
  cmake_parse_arguments(ZL "" "" "DEPS;SOURCES" ${ARGN})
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

# zarvo_test(<name> [SOURCES <files...>] [DEPS <targets...>])
# One test program of every .cpp in the calling folder (or of SOURCES), its cases registered
# with CTest.
function(zarvo_test name)
  cmake_parse_arguments(ZT "" "" "DEPS;SOURCES" ${ARGN})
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
