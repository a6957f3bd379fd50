# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  graphbase/AntialiasedLine.cpp
  graphbase/GraphBase.cpp
  graphbase/ThemeColors.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/graphbase/GraphBaseTest.cpp)
