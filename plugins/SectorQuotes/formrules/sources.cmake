# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  formrules/BoardTags.cpp
  formrules/HeaderSort.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/formrules/BoardTagsTest.cpp
  tests/formrules/HeaderSortTest.cpp)
