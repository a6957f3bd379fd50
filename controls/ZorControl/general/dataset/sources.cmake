# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/dataset/ThreadClientDatasetUnit.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/dataset/ThreadClientDataSetTest.cpp
)
