# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  intraday/GraphMinuteBase.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/intraday/GraphMinuteBaseTest.cpp)
