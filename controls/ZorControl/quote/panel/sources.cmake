# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/panel/L1Vcl.cpp
    quote/panel/L1Vcl.h
    quote/panel/L1VclInput.cpp
    quote/panel/detail/L1VclInput.h
    quote/panel/L1VclLayout.cpp
    quote/panel/detail/L1VclLayout.h
    quote/panel/L1VclPainter.cpp
    quote/panel/detail/L1VclPainter.h
    quote/panel/L1VclPreNameHints.cpp
    quote/panel/detail/L1VclPreNameHints.h
    quote/panel/PanCell.cpp
    quote/panel/PanelDefaults.cpp
    quote/panel/PanelDefaults.h
    quote/panel/PanCell.h
    quote/panel/detail/PanelCells.h
    quote/panel/PricePanRela.cpp
    quote/panel/VolumeRate.cpp
    quote/panel/VolumeRate.h
    quote/panel/PricePanRela.h
    quote/panel/RelaColors.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/panel/L1VclTest.cpp
    tests/quote/panel/PanelTestSupport.h
    tests/quote/panel/PricePanRelaTest.cpp
)
