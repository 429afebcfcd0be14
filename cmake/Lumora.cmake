# Shared build helpers: every target of ours goes through lumora_defaults so warnings and defines stay uniform.

function(lumora_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers
    -Wshadow -Wnon-virtual-dtor -Wsuggest-override)
  if(LUMORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# lumora_library(NAME DIR <folder> [DEPS libs...] [DEFINES defs...])
# A library made of every .cpp below DIR; headers are included by their path from the repository root.
function(lumora_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;DEFINES" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT _src)
    # A folder that holds only headers so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${LUMORA_SOURCE_ROOT}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC "${LUMORA_SOURCE_ROOT}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_DEFINES)
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINES})
  endif()
  lumora_defaults(${name})
endfunction()

# lumora_test(NAME [DIR folder] [DEPS libs...] [CONTENT])
# One GoogleTest executable of every .cpp in DIR (default: the calling folder), registered with CTest per test.
# CONTENT: its tests read the checkout's content tree, which the CheckoutContent fixture builds once per run.
function(lumora_test name)
  cmake_parse_arguments(ARG "CONTENT" "DIR" "DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} LumoraTestSupport GTest::gtest GTest::gmock GTest::gtest_main)
  lumora_defaults(${name})
  if(LUMORA_PCH)
    target_precompile_headers(${name} REUSE_FROM LumoraTestSupport)
    # With the standard library read from a precompiled header, GCC 12 reports the string copies it inlines from
    # its own headers as out of bounds (false positives the same files without the header do not get). The
    # sanitizer pass checks the tests' bounds at run time.
    target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
  set(_properties ENVIRONMENT "LUMORA_RESOURCES=${LUMORA_RESOURCES_DIR}")
  if(ARG_CONTENT)
    list(APPEND _properties ENVIRONMENT_MODIFICATION "LUMORA_TEST_CONTENT=set:${LUMORA_TEST_CONTENT_DIR}"
      FIXTURES_REQUIRED CheckoutContent)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${_properties})
endfunction()

# lumora_bench(NAME SOURCES... DEPS libs...)
function(lumora_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} LumoraBenchSupport benchmark::benchmark)
  lumora_defaults(${name})
endfunction()
