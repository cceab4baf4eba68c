# GoogleTest for the test suites: Debian's packaged build natively; built from Debian's source
# package when cross-compiling, since no packaged build exists for the target.
if(TARGET GTest::gtest_main)
  return()
endif()
if(CMAKE_CROSSCOMPILING)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  if(MINGW)
    target_compile_options(gtest PUBLIC
      "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/gtest_notification_win32_threads.h")
  endif()
  # Newer GoogleTest sources name their targets GTest:: themselves.
  foreach(library gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# Not in the MinGW build: there every GoogleTest compile first reads the header forced in above,
# and GCC reads a precompiled header only before the first declaration, so it would be compiled
# and never read (as the test programs' own ones were, until this was noticed).
if(MINGW)
  set(SNUGVIEW_TESTS_PRECOMPILE OFF)
else()
  set(SNUGVIEW_TESTS_PRECOMPILE ON)
endif()

# A test program of many sources: GoogleTest's headers and the others every test includes are
# read from the one precompiled header all test programs share (test_precompiled_headers, in
# tests/support/) instead of once per source.
#   snugview_precompile_test_headers(TARGET)
function(snugview_precompile_test_headers target)
  if(NOT SNUGVIEW_TESTS_PRECOMPILE)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM test_precompiled_headers)
endfunction()

# Every test program's tests are listed by GoogleTest (gtest_discover_tests, as usual in the test
# layers). Here a program that lists none also gets a test that fails in their place
# (RequireListedTests.cmake). Under Wine every test program needs the build's Wine prefix, created
# once before the tests run and whose wineserver is stopped after the last (the wine_prefix
# fixture, defined with the packaging tests): there each discovered test also requires that
# fixture.
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
  set(SNUGVIEW_WINE_FIXTURE wine_prefix)
endif()
set(SNUGVIEW_REQUIRE_LISTED_TESTS ${CMAKE_CURRENT_LIST_DIR}/RequireListedTests.cmake)
function(gtest_discover_tests target)
  set(arguments ${ARGN})
  if(SNUGVIEW_WINE_FIXTURE)
    list(FIND arguments PROPERTIES at)
    if(at EQUAL -1)
      list(APPEND arguments PROPERTIES FIXTURES_REQUIRED ${SNUGVIEW_WINE_FIXTURE})
    else()
      math(EXPR at "${at} + 1")
      list(INSERT arguments ${at} FIXTURES_REQUIRED ${SNUGVIEW_WINE_FIXTURE})
    endif()
    # The first Wine start in a fresh prefix takes several seconds.
    if(NOT "DISCOVERY_TIMEOUT" IN_LIST arguments)
      list(APPEND arguments DISCOVERY_TIMEOUT 120)
    endif()
    # Listed as ctest starts rather than as each program is built: the programs are built minutes
    # apart, and each listing then started a wineserver and Wine's services of its own (2.2 to 2.5 s
    # of processor time each); listed back to back they share one (4.1 s for five programs).
    if(NOT "DISCOVERY_MODE" IN_LIST arguments)
      list(APPEND arguments DISCOVERY_MODE PRE_TEST)
    endif()
  endif()
  _gtest_discover_tests(${target} ${arguments})
  set(guard ${CMAKE_CURRENT_BINARY_DIR}/${target}_listed_tests.cmake)
  file(GENERATE OUTPUT ${guard} CONTENT "\
set(snugview_listed_program [==[${target}]==])
set(snugview_listed_file [==[$<TARGET_FILE:${target}>]==])
set(snugview_listed_cmake [==[${CMAKE_COMMAND}]==])
include([==[${SNUGVIEW_REQUIRE_LISTED_TESTS}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${guard})
endfunction()
