# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  wire/DataRoles.cpp
  wire/FileRoles.cpp
  wire/ModuleWire.cpp
  wire/ParamBuilders.cpp
  wire/QplProxy.cpp
  wire/ReplyFields.cpp
  wire/SepDateChar.cpp)
list(APPEND QUOTESTORE_TESTS
  tests/wire/DataRolesTest.cpp
  tests/wire/FileRolesTest.cpp
  tests/wire/LiveMarketTest.cpp
  tests/wire/ParamBuildersTest.cpp
  tests/wire/QplProxyTest.cpp
  tests/wire/ReplyFieldsTest.cpp
  tests/wire/SepDateCharTest.cpp)
