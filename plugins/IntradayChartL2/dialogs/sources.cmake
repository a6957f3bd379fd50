# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES
  dialogs/BaseL2Dlg.cpp
  dialogs/InfoRelaDetailDlg.cpp
  dialogs/MACfgDlg.cpp
  dialogs/MACfgEditor.cpp
  dialogs/QuanInfoDlg.cpp
  dialogs/QuanRecords.cpp
  dialogs/QuanSetDlg.cpp
  dialogs/TechInfoDlg.cpp
  dialogs/TechParamChartsVcl.cpp
  dialogs/TechParamDlg.cpp
  dialogs/TechParamEditor.cpp
)
list(APPEND INTRADAYCHARTL2_TESTS
  tests/dialogs/InfoWindowsTest.cpp
  tests/dialogs/MACfgTest.cpp
  tests/dialogs/QuanDlgTest.cpp
  tests/dialogs/TechParamDlgTest.cpp
  tests/dialogs/TechParamEditorTest.cpp
)
