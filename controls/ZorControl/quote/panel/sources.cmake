# Sources and tests of this area, relative to the library folder.
# L2CellsStub.cpp holds empty bodies of the level-2
# cell painter (PanelCells.h) until that area provides them.
list(APPEND ZORCONTROL_SOURCES
    quote/panel/L1Vcl.cpp
    quote/panel/L1Vcl.h
    quote/panel/L2CellsStub.cpp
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
