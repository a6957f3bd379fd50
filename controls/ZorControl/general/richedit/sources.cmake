# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/richedit/ParaFormat.cpp
    general/richedit/detail/ParaFormat.h
    general/richedit/RtfText.cpp
    general/richedit/RtfText.h
    general/richedit/UrlHighlighter.cpp
    general/richedit/detail/UrlHighlighter.h
    general/richedit/ZorRichEditUnit.cpp
    general/richedit/ZorRichEditUnit.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/richedit/ParaFormatTest.cpp
    tests/general/richedit/RtfTextTest.cpp
    tests/general/richedit/ZorRichEditTest.cpp
)
