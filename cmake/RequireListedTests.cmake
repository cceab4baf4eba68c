# Read by ctest after a test program's discovered tests (gtest_discover_tests). A program that lists
# no test adds none, and a run would then pass without running any of them: here such a program
# gets one test in their place that fails and says why. A program not built is already reported
# as not built, so it is left alone. Set before this file is included:
#   snugview_listed_program  the program's target; its tests are listed in <target>_TESTS
#   snugview_listed_file     the program's file
#   snugview_listed_cmake    the cmake program, which prints the failing test's message
if(NOT EXISTS "${snugview_listed_file}" OR NOT "${${snugview_listed_program}_TESTS}" STREQUAL "")
  return()
endif()
add_test(${snugview_listed_program}.lists_no_test "${snugview_listed_cmake}" -E echo
         "${snugview_listed_program} lists no test (--gtest_list_tests printed none), so none of its tests ran")
# echo succeeds; the test must not.
set_tests_properties(${snugview_listed_program}.lists_no_test PROPERTIES WILL_FAIL TRUE)
