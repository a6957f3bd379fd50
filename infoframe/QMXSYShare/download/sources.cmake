# Sources and tests of this area, relative to the library folder.
list(APPEND QMXSYSHARE_SOURCES
  download/DownForms.cpp
  download/DownForms.h
  download/FileDownLoadThread.cpp
  download/FileDownLoadThread.h
  download/ReportFiles.cpp
  download/ReportFiles.h
  download/YJBGDownProc.cpp
  download/YJBGDownProc.h)
list(APPEND QMXSYSHARE_TESTS
  tests/download/DownProcTest.cpp
  tests/download/ReportFilesTest.cpp)
