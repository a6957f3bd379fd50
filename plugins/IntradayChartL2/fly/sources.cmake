# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES
  fly/FloatingForm.cpp
  fly/FloatingWindow.cpp
  fly/FlyTexts.cpp
  fly/FlyWindow.cpp
  fly/FlyWindowMakers.cpp
  fly/MinFlyWindow.cpp
  fly/TransPanel.cpp
  fly/TransPanelTexts.cpp
)
list(APPEND INTRADAYCHARTL2_TESTS
  tests/fly/FlyTextsTest.cpp
  tests/fly/TransPanelTextsTest.cpp
  tests/fly/FlyWindowsTest.cpp
  tests/fly/FlyAddressTest.cpp
  tests/fly/FloatingWindowTest.cpp
)
