list(APPEND INTRADAYCHARTL2_SOURCES
  shortline/ShortLineKinds.cpp
  shortline/ShortLineList.cpp
  shortline/ShortLineOptions.cpp
  shortline/ShortLinePanel.cpp
  shortline/ShortLineQueue.cpp
  shortline/ShortLineRole.cpp
  shortline/ShortLineSettings.cpp
  shortline/ShortLineWire.cpp
)
list(APPEND INTRADAYCHARTL2_TESTS
  tests/shortline/ShortLineRoleTest.cpp
  tests/shortline/ShortLineSettingsTest.cpp
  tests/shortline/ShortLineListTest.cpp
  tests/shortline/ShortLineOptionsTest.cpp
)
