# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/l1cells/DealRows.cpp
    quote/l1cells/DealRows.h
    quote/l1cells/L1Cells.cpp
    quote/l1cells/L1Painter.cpp
    quote/l1cells/detail/L1Painter.h
    quote/l1cells/L1Texts.cpp
    quote/l1cells/L1Texts.h
    quote/l1cells/NumberFormat.cpp
    quote/l1cells/NumberFormat.h
    quote/l1cells/detail/NoNumber.h
    quote/l1cells/PanelCaptions.h
    quote/l1cells/PoleBar.cpp
    quote/l1cells/PoleBar.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/l1cells/DealRowsTest.cpp
    tests/quote/l1cells/L1CellsTest.cpp
    tests/quote/l1cells/L1TextsTest.cpp
    tests/quote/l1cells/NumberFormatTest.cpp
    tests/quote/l1cells/PoleBarTest.cpp
)
