# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  techengine/SeriesRoutines.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/techengine/SeriesRoutinesTest.cpp)
