# The marquee detail window and the information settings.
list(APPEND STATUSBARL2_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/InfoSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LampInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SBarInfoOpt.cpp)
list(APPEND STATUSBARL2_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../tests/info/InfoSettingsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/info/LampInfoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/info/SBarInfoOptTest.cpp)
