# Sources and tests of this area, relative to the library folder.
# L1CellsStub.cpp and L2CellsStub.cpp hold empty bodies of the level-1 and
# level-2 cell painters (PanelCells.h) until those areas provide them.
list(APPEND ZORCONTROL_SOURCES
    quote/panel/L1CellsStub.cpp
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
)
