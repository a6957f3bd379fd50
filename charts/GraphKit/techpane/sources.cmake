# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  techpane/DrawTech.cpp
  techpane/TechAxes.cpp
  techpane/TechMarks.cpp
  techpane/TechPaneContext.cpp
  techpane/TechPaneTable.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/techpane/DrawTechTest.cpp
  tests/techpane/TechAxesTest.cpp
  tests/techpane/TechMarksTest.cpp
  tests/techpane/TechPaneFixture.h)
