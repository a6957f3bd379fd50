# Sources and tests of this area, relative to the library folder.
list(APPEND QMXSYSHARE_SOURCES
  web/LinkInterception.cpp
  web/LinkInterception.h
  web/QmxDefine.cpp
  web/QmxDefine.h
  web/QmxWeb.cpp
  web/QmxWeb.h)
list(APPEND QMXSYSHARE_TESTS
  tests/web/LinkInterceptionTest.cpp
  tests/web/QmxDefineTest.cpp
  tests/web/QmxWebTest.cpp)
