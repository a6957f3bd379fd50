# Sources and tests of this area, relative to the library folder.
list(APPEND L2QUOTESTORE_SOURCES
  wire/L2CodeNumbers.cpp
  wire/L2DataRoles.cpp
  wire/L2ParamForms.cpp
  wire/L2ReplyFields.cpp
  wire/L2Requests.cpp)
list(APPEND L2QUOTESTORE_TESTS
  tests/wire/L2CodeNumbersTest.cpp
  tests/wire/L2DataRolesTest.cpp
  tests/wire/L2ParamFormsTest.cpp
  tests/wire/L2ReplyFieldsTest.cpp
  tests/wire/L2RequestsTest.cpp)
