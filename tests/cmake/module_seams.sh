#!/usr/bin/env bash
# The build's module seams, checked on a project of three small modules built with our module
# rules: an include of a declared module builds, an include of a module not declared fails to
# compile, and declarations that form a cycle or name no target fail to configure.
#   module_seams.sh REPOSITORY
set -u
repo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/src/low" "$work/src/high" "$work/src/other"
echo 'int Low();' >"$work/src/low/low.hpp"
printf '#include "low/low.hpp"\nint Low() { return 1; }\n' >"$work/src/low/low.cpp"
echo 'int Other();' >"$work/src/other/other.hpp"
printf '#include "other/other.hpp"\nint Other() { return 2; }\n' >"$work/src/other/other.cpp"
printf '#include "low/low.hpp"\nint High() { return Low(); }\n' >"$work/src/high/high.cpp"

# Writes the project with the given module declarations and configures it; prints the log.
configure() {
  cat >"$work/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(Seams LANGUAGES CXX)
include("$repo/cmake/modules.cmake")
cmake_language(DEFER CALL hexpop_check_module_graph)
$1
CMAKE
  rm -rf "$work/build"
  cmake -S "$work" -B "$work/build" >"$work/log" 2>&1
}

configure 'hexpop_module(low low)
hexpop_module(other other)
hexpop_module(high high DEPS low)' || fail "declared modules did not configure: $(cat "$work/log")"
cmake --build "$work/build" >"$work/log" 2>&1 || fail "an include of a declared module did not build: $(cat "$work/log")"

printf '#include "other/other.hpp"\n' >>"$work/src/high/high.cpp"
if cmake --build "$work/build" >"$work/log" 2>&1; then
  fail "an include of a module that is not declared built"
else
  grep -q 'other/other.hpp' "$work/log" || fail "the failed build does not name the header: $(cat "$work/log")"
fi

if configure 'hexpop_module(low low DEPS high)
hexpop_module(other other)
hexpop_module(high high DEPS other low)'; then
  fail "a dependency cycle configured"
else
  grep -q 'cycle: low -> high -> low' "$work/log" || fail "the cycle is not named: $(cat "$work/log")"
fi

if configure 'hexpop_module(low low)
hexpop_module(high high DEPS lowe)'; then
  fail "a dependency on no target configured"
else
  grep -q 'high depends on lowe' "$work/log" || fail "the unknown dependency is not named: $(cat "$work/log")"
fi

[ $failures -eq 0 ] && echo "all checks passed"
exit $((failures > 0))
