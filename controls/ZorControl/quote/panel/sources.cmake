# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/panel/L1Vcl.cpp
    quote/panel/L1Vcl.h
    quote/panel/L1VclInput.cpp
    quote/panel/L1VclInput.h
    quote/panel/L1VclLayout.cpp
    quote/panel/L1VclLayout.h
    quote/panel/L1VclPainter.cpp
    quote/panel/L1VclPainter.h
    quote/panel/L1VclPreNameHints.cpp
    quote/panel/L1VclPreNameHints.h
    quote/panel/PanCell.cpp
    quote/panel/PanCell.h
    quote/panel/PanelCells.h
    quote/panel/PricePanRela.cpp
    quote/panel/PricePanRela.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/panel/L1VclTest.cpp
    tests/quote/panel/PanelTestSupport.h
    tests/quote/panel/PricePanRelaTest.cpp
)
