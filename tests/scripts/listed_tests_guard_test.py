#!/usr/bin/env python3
"""cmake/SnugviewGTest.cmake's gtest_discover_tests on programs of a small project of its own: a
program that lists no test fails the run with a test in their place, whether its tests are listed
as it is built or as ctest starts; a program that lists its tests runs them and nothing more.

    listed_tests_guard_test.py CMAKE_HELPERS_FOLDER
"""
import os
import subprocess
import sys
import tempfile
import unittest

HELPERS = None

PROJECT = """\
cmake_minimum_required(VERSION 3.25)
project(listed LANGUAGES CXX)
list(APPEND CMAKE_MODULE_PATH "{helpers}")
include(CTest)
include(SnugviewGTest)
foreach(mode POST_BUILD PRE_TEST)
  add_executable(none_${{mode}} none.cpp)
  target_link_libraries(none_${{mode}} PRIVATE GTest::gtest_main)
  gtest_discover_tests(none_${{mode}} DISCOVERY_MODE ${{mode}})
  add_executable(one_${{mode}} one.cpp)
  target_link_libraries(one_${{mode}} PRIVATE GTest::gtest_main)
  gtest_discover_tests(one_${{mode}} TEST_PREFIX one_${{mode}}. DISCOVERY_MODE ${{mode}})
endforeach()
"""

ONE_TEST = """\
#include <gtest/gtest.h>
TEST(Listed, One) { EXPECT_EQ(1, 1); }
"""


class ListedTests(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        source = os.path.join(cls.folder.name, "source")
        cls.build = os.path.join(cls.folder.name, "build")
        os.makedirs(source)
        files = {"CMakeLists.txt": PROJECT.format(helpers=HELPERS), "none.cpp": "",
                 "one.cpp": ONE_TEST}
        for name, text in files.items():
            with open(os.path.join(source, name), "w", encoding="utf-8") as out:
                out.write(text)
        for command in (["cmake", "-G", "Ninja", "-S", source, "-B", cls.build],
                        ["cmake", "--build", cls.build]):
            done = subprocess.run(command, capture_output=True, text=True, check=False)
            if done.returncode != 0:
                raise AssertionError(f"{command} failed:\n{done.stdout}{done.stderr}")

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def ctest(self, program):
        return subprocess.run(["ctest", "--output-on-failure", "-R", f"^{program}"],
                              cwd=self.build, capture_output=True, text=True, check=False)

    def test_a_program_that_lists_no_test_fails_the_run(self):
        for mode in ("POST_BUILD", "PRE_TEST"):
            with self.subTest(mode=mode):
                done = self.ctest(f"none_{mode}")
                self.assertNotEqual(done.returncode, 0, done.stdout)
                self.assertIn(f"none_{mode}.lists_no_test", done.stdout)
                self.assertIn(f"\nnone_{mode} lists no test (--gtest_list_tests printed none), "
                              "so none of its tests ran\n", done.stdout)
                self.assertIn("\n0% tests passed, 1 tests failed out of 1\n", done.stdout)

    def test_a_program_that_lists_its_tests_runs_them_alone(self):
        for mode in ("POST_BUILD", "PRE_TEST"):
            with self.subTest(mode=mode):
                done = self.ctest(f"one_{mode}")
                self.assertEqual(done.returncode, 0, done.stdout)
                self.assertIn(f"one_{mode}.Listed.One ", done.stdout)
                self.assertNotIn("lists_no_test", done.stdout)
                self.assertIn("100% tests passed, 0 tests failed out of 1", done.stdout)


if __name__ == "__main__":
    HELPERS = os.path.abspath(sys.argv.pop(1))
    unittest.main()
