# Tests in tests/gl/ open a real window and draw with real GL (Mesa's llvmpipe under Xvfb); they start
# their own Xvfb when DISPLAY is unset. LeakSanitizer reports leaks inside Mesa and D-Bus that no
# suppression can name, so leak detection is off for these tests only.
set(GL_TEST_SOURCES ${TEST_SOURCES})
list(FILTER GL_TEST_SOURCES INCLUDE REGEX "/tests/(support/)?gl/")
get_target_property(unit_test_sources menagerie_tests SOURCES)
list(FILTER unit_test_sources EXCLUDE REGEX "/tests/(support/)?gl/")
set_property(TARGET menagerie_tests PROPERTY SOURCES ${unit_test_sources})

add_executable(menagerie_gl_tests ${GL_TEST_SOURCES})
target_include_directories(menagerie_gl_tests PRIVATE tests)
target_link_libraries(menagerie_gl_tests PRIVATE app menagerie_warnings GTest::gtest GTest::gmock)
gtest_discover_tests(menagerie_gl_tests DISCOVERY_TIMEOUT 60
                     PROPERTIES TIMEOUT 300 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
target_compile_definitions(menagerie_gl_tests PRIVATE MENAGERIE_BINARY="$<TARGET_FILE:menagerie>"
                                                      MENAGERIE_ASSETS="${CMAKE_SOURCE_DIR}/assets")
add_dependencies(menagerie_gl_tests menagerie)
