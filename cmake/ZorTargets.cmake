include(GenerateExportHeader)
include(GoogleTest)

# zor_add_library(<name> SOURCES ... [LINKS ...])
# A shared library with hidden symbols; its export macro comes from <name>_export.h.
function(zor_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  generate_export_header(${name} EXPORT_FILE_NAME ${CMAKE_CURRENT_BINARY_DIR}/${name}_export.h)
  target_include_directories(${name} PUBLIC
    ${CMAKE_CURRENT_SOURCE_DIR}/..
    ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# zor_add_tests(<deliverable> SOURCES ... [LINKS ...])
# One test program per deliverable; every test carries the deliverable's name as CTest label.
function(zor_add_tests deliverable)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  set(exe ${deliverable}_tests)
  add_executable(${exe} ${ARG_SOURCES})
  target_link_libraries(${exe} PRIVATE ${deliverable} ${ARG_LINKS} zor_test_main)
  gtest_discover_tests(${exe}
    PROPERTIES LABELS ${deliverable} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
