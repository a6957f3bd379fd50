# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/sidetable/MinRight.cpp
    quote/sidetable/detail/MinRight.h
    quote/sidetable/MinRightTexts.cpp
    quote/sidetable/detail/MinRightTexts.h
    quote/sidetable/MinStringGrid.cpp
    quote/sidetable/detail/MinStringGrid.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/sidetable/MinRightTextsTest.cpp
    tests/quote/sidetable/MinStringGridTest.cpp
    tests/quote/sidetable/MinRightTest.cpp
)
