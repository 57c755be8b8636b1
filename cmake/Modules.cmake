# th_module(NAME DIRS [DEPS...]): a static library from DIR/*.cpp and DIR/detail/*.cpp of each
# folder in DIRS (a ;-list). Headers are included from the repository root ("engine/scene/SceneObject.h").
function(th_module name dirs)
  set(sources)
  foreach(dir IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/detail/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN} Threads::Threads)
endfunction()

# th_test(NAME DIR [DEPS...]): one GoogleTest program from tests/DIR/*.cpp, registered with CTest.
function(th_test name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  th_source_dir(${name})
  if(TIDYHOME_SANITIZE)
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/SanitizerOptions.cpp)
  endif()
  include(GoogleTest)
  # One variable per property: the discovered tests' property list is split at every ";", so a second
  # variable inside ENVIRONMENT would be dropped.
  # TH_TEST_TIMEOUT (seconds), when set around the call, replaces ctest's default time-out for the
  # program's tests.
  set(timeout)
  if(TH_TEST_TIMEOUT)
    set(timeout TIMEOUT ${TH_TEST_TIMEOUT})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TIDYHOME_ASSETS=${CMAKE_BINARY_DIR}/assets"
               ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy" ${timeout})
endfunction()

# th_source_dir(TARGET): TIDYHOME_SOURCE_DIR names the checkout the target was built from. The path
# lives in one generated source, not in the compile flags, so objects do not depend on where the
# checkout is and a compiler cache can share them between checkouts.
function(th_source_dir target)
  set(generated ${CMAKE_BINARY_DIR}/generated/SourceDir.cpp)
  file(CONFIGURE OUTPUT ${generated} CONTENT "const char* TidyhomeSourceDir() { return \"${CMAKE_SOURCE_DIR}\"; }\n")
  target_sources(${target} PRIVATE ${generated})
  target_compile_options(${target} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/SourceDir.h)
endfunction()
