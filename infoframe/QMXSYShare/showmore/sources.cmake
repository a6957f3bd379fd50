# Sources and tests of this area, relative to the library folder.
list(APPEND QMXSYSHARE_SOURCES
  showmore/ShowMoreForm.cpp
  showmore/ShowMoreForm.h
  showmore/ShowMoreFormMD.cpp
  showmore/ShowMoreFormMD.h)
list(APPEND QMXSYSHARE_TESTS
  tests/showmore/ShowMoreTest.cpp)
