# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  klinemult/GraphHistoryMult.cpp)
# The two-chart mode asks the drawing form's class name, which moc gives.
qt_wrap_cpp(KLINEMULT_TEST_MOC tests/klinemult/ChartWindowForm.h)
list(APPEND GRAPHKIT_TESTS
  tests/klinemult/GraphHistoryMultTest.cpp
  ${KLINEMULT_TEST_MOC})
