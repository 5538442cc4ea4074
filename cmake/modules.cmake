# One library per source folder, with its tests and benchmarks next to it by convention:
#   src/<dir>/**/*.cpp          -> library <name>
#   tests/<dir>/**/*_test.cpp   -> test program test_<name>, registered with CTest
#   bench/<dir>/**/*.cpp        -> benchmark program bench_<name>
#   fuzz/<dir>/*_fuzz.cpp       -> libFuzzer target fuzz_<file> (only with HEXPOP_FUZZ, clang)
# DEPS lists what the module builds on (modules and platform libraries); its sources see only the
# headers of those modules (see hexpop_module_root). EXCLUDE names sub-folders that are modules of
# their own.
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
  hexpop_module_root(root ${name} ${dir} "${ARG_EXCLUDE}")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY HEXPOP_MODULES ${name})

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

# A module's include root is a folder of the build tree, module_roots/<name>, that holds only the
# module's own folder: module_roots/hp_board/board is a link to src/board. A target sees its own
# root and the roots of what it links, so "board/cell.hpp" keeps its spelling while a header of a
# module it does not build on is not found at all. Excluded sub-folders (modules of their own) are
# left out by linking the folder's entries one by one; the glob re-runs configuring when an entry
# is added there.
function(hexpop_module_root out name dir excluded)
  set(root ${PROJECT_BINARY_DIR}/module_roots/${name})
  file(REMOVE_RECURSE ${root})  # removes the links, never what they point to
  get_filename_component(parent ${root}/${dir} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(excluded)
    file(MAKE_DIRECTORY ${root}/${dir})
    file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/src/${dir}
      ${PROJECT_SOURCE_DIR}/src/${dir}/*)
    foreach(sub ${excluded})
      if(sub MATCHES "/")
        message(FATAL_ERROR "${name}: EXCLUDE takes direct sub-folders of src/${dir}, not ${sub}")
      endif()
    endforeach()
    list(REMOVE_ITEM entries ${excluded})
    foreach(entry ${entries})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${dir}/${entry} ${root}/${dir}/${entry} SYMBOLIC)
    endforeach()
  else()
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${dir} ${root}/${dir} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Configuring fails when the modules' dependencies form a cycle (the linker would accept one for
# static libraries) or name a target that does not exist. Runs once all modules are declared.
function(hexpop_check_module_graph)
  get_property(modules GLOBAL PROPERTY HEXPOP_MODULES)
  foreach(m ${modules})
    hexpop_visit_module(${m} "")
  endforeach()
endfunction()

# Depth-first walk over what a target links that the build itself defines (modules and groups
# of them); `path` is the chain that led here, printed when the walk comes back to a target.
function(hexpop_visit_module target path)
  get_property(state GLOBAL PROPERTY HEXPOP_VISIT_${target})
  if(state STREQUAL "done")
    return()
  endif()
  if(path)
    set(path "${path} -> ${target}")
  else()
    set(path ${target})
  endif()
  if(state STREQUAL "open")
    message(FATAL_ERROR "The modules depend on each other in a cycle: ${path}")
  endif()
  set_property(GLOBAL PROPERTY HEXPOP_VISIT_${target} open)
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  if(NOT links)
    set(links "")
  endif()
  foreach(dep ${links})
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${target} depends on ${dep}, which is neither a module nor a library")
    endif()
    get_target_property(imported ${dep} IMPORTED)
    if(NOT imported)
      hexpop_visit_module(${dep} "${path}")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY HEXPOP_VISIT_${target} done)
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
