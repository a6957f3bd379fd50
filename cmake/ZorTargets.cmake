include(GenerateExportHeader)
include(GoogleTest)

# Every shared library resolves all its symbols at link time, so a
# dependency it forgot to link fails its own build, not a later load.
set(ZOR_LINK_OPTIONS LINKER:--no-undefined)

# zor_include_root(<target> <prefix>)
# Gives <target> an include root of its own: a folder of the build tree that
# holds one link, <prefix>, to the current source folder. Headers are included
# as "<prefix>/<header>", and only by targets that link <target>.
function(zor_include_root target prefix)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${prefix} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${prefix} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# zor_add_library(<name> SOURCES ... [PUBLIC_LINKS ...] [LINKS ...] [INCLUDE_PREFIX <path>])
# A shared library with hidden symbols; its export macro comes from <name>_export.h.
# PUBLIC_LINKS are what its public headers include; everything else goes under
# LINKS and stays private. Its headers are "<name>/<header>" unless
# INCLUDE_PREFIX says otherwise.
function(zor_add_library name)
  cmake_parse_arguments(ARG "" "INCLUDE_PREFIX" "SOURCES;PUBLIC_LINKS;LINKS" ${ARGN})
  if(NOT ARG_INCLUDE_PREFIX)
    set(ARG_INCLUDE_PREFIX ${name})
  endif()
  add_library(${name} SHARED ${ARG_SOURCES})
  zor_include_root(${name} ${ARG_INCLUDE_PREFIX})
  generate_export_header(${name} EXPORT_FILE_NAME ${CMAKE_BINARY_DIR}/include/${name}/${name}_export.h)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINKS} PRIVATE ${ARG_LINKS})
  target_link_options(${name} PRIVATE ${ZOR_LINK_OPTIONS})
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
