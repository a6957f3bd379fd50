# The import of the downloaded code lists and the relation file into the local tables.
list(APPEND KEYPILOT_SOURCES
    import/CodeListFile.cpp
    import/CodeListFile.h
    import/CodeListImport.cpp
    import/CodeListImport.h
)
list(APPEND KEYPILOT_TESTS
    tests/import/CodeListFileTest.cpp
    tests/import/CodeListImportTest.cpp
)
