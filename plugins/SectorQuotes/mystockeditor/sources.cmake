# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES)
list(APPEND SECTORQUOTES_TESTS)
