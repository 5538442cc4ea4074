# One library per source folder, with its tests and benchmarks next to it by convention:
#   src/<dir>/**/*.cpp          -> library <name>
#   tests/<dir>/**/*_test.cpp   -> test program test_<name>, registered with CTest
#   bench/<dir>/**/*.cpp        -> benchmark program bench_<name>
#   fuzz/<dir>/*_fuzz.cpp       -> libFuzzer target fuzz_<file> (only with HEXPOP_FUZZ, clang)
# EXCLUDE names sub-folders that are modules of their own.
# A folder without sources yet becomes an interface library, so later work only adds files.
function(hexpop_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/src/app/main\\.cpp$")
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*_test.cpp)
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "/src/${dir}/${sub}/")
    list(FILTER tests EXCLUDE REGEX "/tests/${dir}/${sub}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()

  if(tests)
    add_executable(test_${name} ${tests} ${PROJECT_SOURCE_DIR}/tests/headless_environment.cpp)
    target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(test_${name} PRIVATE ${name} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(test_${name} PRIVATE
      HEXPOP_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
      HEXPOP_ASSETS="${PROJECT_SOURCE_DIR}/assets")
    gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60)
  endif()

  if(HEXPOP_BENCH)
    file(GLOB_RECURSE benches CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/${dir}/*.cpp)
    if(benches)
      find_package(benchmark REQUIRED)
      add_executable(bench_${name} ${benches})
      target_link_libraries(bench_${name} PRIVATE ${name} benchmark::benchmark benchmark::benchmark_main)
      target_compile_definitions(bench_${name} PRIVATE
        HEXPOP_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
        HEXPOP_ASSETS="${PROJECT_SOURCE_DIR}/assets")
    endif()
  endif()

  if(HEXPOP_FUZZ)
    file(GLOB fuzzers ${PROJECT_SOURCE_DIR}/fuzz/${dir}/*_fuzz.cpp)
    foreach(f ${fuzzers})
      get_filename_component(stem ${f} NAME_WE)
      add_executable(fuzz_${stem} ${f})
      target_link_libraries(fuzz_${stem} PRIVATE ${name})
      target_link_options(fuzz_${stem} PRIVATE -fsanitize=fuzzer)
    endforeach()
  endif()
endfunction()

# Engine sources may include only engine headers, the standard library and the platform libraries.
function(hexpop_check_engine_isolation)
  file(GLOB_RECURSE engine_files ${PROJECT_SOURCE_DIR}/src/engine/*.hpp ${PROJECT_SOURCE_DIR}/src/engine/*.cpp)
  foreach(f ${engine_files})
    file(STRINGS ${f} bad REGEX "^[ \t]*#[ \t]*include[ \t]*\"(board|bubbles|shooting|game|levels|player|ui|ads|art|app)/")
    if(bad)
      message(FATAL_ERROR "${f} includes a game header: ${bad}")
    endif()
  endforeach()
endfunction()
