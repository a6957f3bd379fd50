# Sources and tests of this area, relative to the library folder.
list(APPEND QMXSYSHARE_SOURCES
  panel/PanelEx.cpp
  panel/PanelEx.h)
list(APPEND QMXSYSHARE_TESTS
  tests/panel/PanelExTest.cpp)
