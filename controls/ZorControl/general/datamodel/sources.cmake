# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/datamodel/CommonData.cpp
    general/datamodel/CommonData.h
    general/datamodel/DMCommon.cpp
    general/datamodel/DMCommon.h
    general/datamodel/DMConst.h
    general/datamodel/DMData.cpp
    general/datamodel/DMData.h
    general/datamodel/DMDataBase.cpp
    general/datamodel/DMDataBase.h
    general/datamodel/DMDataItem.cpp
    general/datamodel/DMDataItem.h
    general/datamodel/FieldEncode.cpp
    general/datamodel/FieldEncode.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/datamodel/CommonDataTest.cpp
    tests/general/datamodel/DMRecordTest.cpp
)
