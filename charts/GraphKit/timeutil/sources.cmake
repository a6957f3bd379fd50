# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  timeutil/TimeUtil.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/timeutil/TimeUtilTest.cpp)
