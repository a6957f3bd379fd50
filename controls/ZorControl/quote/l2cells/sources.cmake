# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/l2cells/L2Cells.cpp
    quote/l2cells/L2CellTexts.cpp
    quote/l2cells/L2CellTexts.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/l2cells/L2CellTextsTest.cpp
    tests/quote/l2cells/L2CellsTest.cpp
)
