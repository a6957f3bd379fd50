# Sources and tests of this area, relative to the library folder.
list(APPEND QMXSYSHARE_SOURCES
  windows/CostIntf.h
  windows/InfoDetail.cpp
  windows/InfoDetail.h
  windows/NotesForm.cpp
  windows/NotesForm.h
  windows/QmxTitleFrames.cpp
  windows/QmxTitleFrames.h
  windows/ZorIntf.cpp
  windows/ZorIntf.h
  windows/detail/FormLooks.cpp
  windows/detail/FormLooks.h)
list(APPEND QMXSYSHARE_TESTS
  tests/windows/WindowsTest.cpp)
