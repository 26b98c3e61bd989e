# The tests of the threaded paths (tests/threads/), built alone for the tsan preset: the task runner's
# background threads and the save's serialisation, run as in a window. The asan build runs them too, as
# part of menagerie_tests.
enable_testing()
find_package(GTest REQUIRED)
menagerie_sources(THREAD_TEST_SOURCES tests/threads)
add_executable(menagerie_thread_tests ${THREAD_TEST_SOURCES})
target_include_directories(menagerie_thread_tests PRIVATE tests)
target_link_libraries(menagerie_thread_tests PRIVATE persistence foundation menagerie_warnings GTest::gtest GTest::gtest_main)
include(GoogleTest)
gtest_discover_tests(menagerie_thread_tests DISCOVERY_TIMEOUT 60
                     PROPERTIES TIMEOUT 300 ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1")
