# Sources and tests of this area, relative to the library folder.
list(APPEND QMXSYSHARE_SOURCES
  web/QmxDefine.cpp
  web/QmxDefine.h)
list(APPEND QMXSYSHARE_TESTS
  tests/web/QmxDefineTest.cpp)
