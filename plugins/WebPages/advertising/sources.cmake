list(APPEND WEBPAGES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AddressTemplate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdvertisingForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdvertisingFram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdvertisingParam.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OutsidePages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SignUpRequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlideIn.cpp)
list(APPEND WEBPAGES_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../tests/advertising/AddressTemplateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/advertising/AdvertisingEntryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/advertising/AdvertisingFormTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/advertising/AdvertisingParamTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/advertising/SignUpRequestTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/advertising/SlideInTest.cpp)
list(APPEND WEBPAGES_WEBENGINE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../tests/advertising/AdvertisingWebEngineTest.cpp)
