# The flat button with its glyph cache, the glyph bar, the speed slider and the tab panel.
list(APPEND STATUSBARL2_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ButtonGlyph.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlatButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MiscPageControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpeedSlider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeLook.cpp)
list(APPEND STATUSBARL2_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../tests/buttons/ButtonLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/buttons/FlatButtonTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/buttons/GlyphBarTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/buttons/SliderAndTabPanelTest.cpp)
