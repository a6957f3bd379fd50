# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
    groups/UserGroups.h
)
list(APPEND QUOTESTORE_TESTS
)
