# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES)
list(APPEND GRAPHKIT_TESTS)
