# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES
  parts/CodeHelpers.cpp
  parts/RelatedTypeLists.cpp
  parts/UserModules.cpp)
list(APPEND INTRADAYCHARTL2_TESTS
  tests/parts/CodeHelpersTest.cpp
  tests/parts/RelatedTypeListsTest.cpp
  tests/parts/UserModulesTest.cpp)
