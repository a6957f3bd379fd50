# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  hintwindow/ZorHintWindow.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/hintwindow/ZorHintWindowTest.cpp)
