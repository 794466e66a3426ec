#!/usr/bin/env bash
# The solver's tables as a build step (cmake/solve_tables.cmake): the ways a
# tree can be built each configure and build the small library that holds
# the tables (vestrel_solve_tables), in a temporary folder that goes when the
# stage ends:
#
# 1. a fresh copy of the source tree (the tracked and new files, a git
#    repository of its own), read-only to the builds, three trees at once
#    sharing one empty table cache: a cross build chosen through CXX= alone,
#    a toolchain-file build, and a clang sanitizer and fuzz build with Ninja
#    Multi-Config; every build runs with a foreign compiler, flags and
#    toolchain file in its environment. One generator, made for this
#    machine, and one set of tables serve all three; the source tree is
#    untouched; a tree whose table cache cannot be written fails with the
#    setting that moves it;
# 2. `git clean -xdf` of the source tree, then the trees built again: they
#    build and remake nothing;
# 3. a comment in a file the generator compiles and an edit of a file it
#    does not compile remake no table; an edit of a header it includes
#    rebuilds the generator (its dependencies are the compiler's), but
#    tables are remade only when its program changes, and then the old ones
#    go.
#
# Run as root, the builds run as the user nobody, so that the source tree
# is read-only to them too.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh test-build
bash scripts/install-deps.sh build sanitizers windows i686

work=$(mktemp -d "${TMPDIR:-/tmp}/vestrel-build-XXXXXX")
remove_work() {
  chmod -R u+w "$work"
  rm -rf "$work"
}
at_exit remove_work
chmod 755 "$work"
src=$work/source
trees=$work/trees
cache=$trees/cache

# The source tree as a fresh clone of what is here now would have it.
mkdir "$src"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do
    [ -e "$file" ] && printf '%s\0' "$file"
  done | tar --null -T - -cf - | tar -xf - -C "$src"
git -C "$src" init -q
git -C "$src" add -A
git -C "$src" -c user.name=test -c user.email=test@localhost \
  commit -q -m "the source tree under test"
chmod -R a-w "$src"
step_done "copying the source tree"

# builder COMMAND...: runs COMMAND as the builder, with a foreign compiler,
# flags and toolchain file in its environment that must never reach the
# table generator.
mkdir "$trees" "$work/home"
if [ "$(id -u)" -eq 0 ]; then
  chown 65534 "$trees" "$work/home"
  as_builder=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  as_builder=()
fi
builder() {
  env HOME="$work/home" CXX=x86_64-w64-mingw32-g++-posix \
    CC=x86_64-w64-mingw32-gcc-posix CXXFLAGS=-mthreads LDFLAGS=-mthreads \
    CMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" \
    "${as_builder[@]}" "$@"
}

# configure TREE COMPILER ARGUMENTS...: configures $trees/TREE with
# CXX=COMPILER and the shared cache.
configure() {
  local tree=$1 compiler=$2
  shift 2
  env HOME="$work/home" CXX="$compiler" "${as_builder[@]}" \
    cmake -S "$src" -B "$trees/$tree" -D VESTREL_BUILD_TESTS=OFF \
    -D VESTREL_BUILD_BENCHMARKS=OFF -D CMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -D VESTREL_TABLE_CACHE_DIR="$cache" "$@" >"$work/$tree.configure.log" 2>&1 ||
    { cat "$work/$tree.configure.log" >&2; fail "${tree}: configuring failed"; }
}

# build TREE: builds the tree's table library; its output in $work/TREE.log.
build() {
  local config=()
  [ "$1" != sanitized ] || config=(--config Release)
  builder cmake --build "$trees/$1" "${config[@]}" --target vestrel_solve_tables \
    >"$work/$1.log" 2>&1 ||
    { cat "$work/$1.log" >&2; fail "${1}: building the tables' library failed"; }
}

# tables_of TREE: the tree's two table files.
tables_of() {
  echo "$trees/$1/solve/tables/phase1.bin" "$trees/$1/solve/tables/phase2.bin"
}

# Trees built at once by one command, each in the background.
build_all() {
  local tree pids=() status=0
  for tree in cross toolchain sanitized; do
    (build "$tree") &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || status=1
  done
  [ "$status" -eq 0 ] || fail "a tree failed to build its tables"
}

# made_tables TREE: whether the tree's last build ran the generator.
made_tables() {
  grep -q '^phase 1 distance table' "$work/$1.log"
}

# -- 1. A fresh, read-only source tree, three trees at once ----------------
touch "$work/before"
configure cross x86_64-w64-mingw32-g++-posix -G Ninja
configure toolchain g++ -G Ninja --toolchain "$src/cmake/linux-i686.cmake"
configure sanitized clang++ -G "Ninja Multi-Config" \
  -D VESTREL_SANITIZE=address,undefined -D VESTREL_BUILD_FUZZERS=ON
step_done "configuring three trees"
build_all
step_done "building three trees' tables at once from an empty cache"

generators=("$cache"/generator-*/solve_table_generator)
[ ${#generators[@]} -eq 1 ] || fail "not one generator in the cache: ${generators[*]}"
head -c 4 "${generators[0]}" | cmp -s - <(printf '\177ELF') ||
  fail "the generator is no program of this machine: $(file -b "${generators[0]}")"
made=0
for tree in cross toolchain sanitized; do
  ! made_tables "$tree" || made=$((made + 1))
done
[ "$made" -eq 1 ] || fail "the tables were made ${made} times for three trees"
for tree in toolchain sanitized; do
  read -r -a mine < <(tables_of "$tree")
  read -r -a first < <(tables_of cross)
  for i in 0 1; do
    if [ ! -s "${first[$i]}" ] || ! cmp -s "${first[$i]}" "${mine[$i]}"; then
      fail "${tree}: its ${mine[$i]##*/} is not the cross tree's"
    fi
  done
done
[ -z "$(find "$src" -newer "$work/before" -print -quit)" ] ||
  fail "the build wrote into the source tree: $(find "$src" -newer "$work/before")"
say "one generator for this machine, one set of tables for three trees; the source tree untouched"

# A cache that cannot be written is named, with the setting that moves it.
configure unwritable g++ -G Ninja -D VESTREL_TABLE_CACHE_DIR="$src/build/solve-tables"
if (build unwritable) 2>/dev/null; then
  fail "a tree whose table cache is in the read-only source tree built"
fi
tr -s '\n ' '  ' <"$work/unwritable.log" |
  grep -q 'the table cache [^ ]* cannot be written\. .*VESTREL_TABLE_CACHE_DIR' ||
  fail "a table cache that cannot be written is not named: $(cat "$work/unwritable.log")"
step_done "a table cache that cannot be written"

# table_times: the modification times of every tree's tables.
table_times() {
  local tree
  for tree in cross toolchain sanitized; do
    # shellcheck disable=SC2046
    stat -c '%n %y' $(tables_of "$tree")
  done
}

# unchanged WHAT: no tree remade its tables or its table library's object.
unchanged() {
  local tree
  for tree in "${@:2}"; do
    ! made_tables "$tree" || fail "${1}: ${tree} made its tables again"
    ! grep -q 'embedded_tables' "$work/$tree.log" ||
      fail "${1}: ${tree} compiled its tables in again"
  done
  [ "$(table_times)" = "$times" ] || fail "${1}: the table files were written again"
}

# -- 2. git clean -xdf, then the trees built again -------------------------
chmod -R u+w "$src"
mkdir "$src/build"
touch "$src/build/left-over"
git -C "$src" clean -xdfq
[ ! -e "$src/build" ] || fail "git clean left the build folder"
times=$(table_times)
build_all
unchanged "after git clean -xdf" cross toolchain sanitized
step_done "git clean -xdf, then the three trees"

# -- 3. Edits that change no table, and one that does -----------------------
echo "// A comment changes no table." >>"$src/cube/moves.cpp"
echo "// Nor does a file the generator does not compile." >>"$src/solve/search.cpp"
build cross
unchanged "a comment" cross
step_done "a comment"

objects=("$cache"/generator-*/CMakeFiles/solve_table_generator.dir/solve_table_generator.cpp.o)
touch "$work/before-header"
echo "// A header the generator includes." >>"$src/solve/table_building.h"
build cross
[ "${objects[0]}" -nt "$work/before-header" ] ||
  fail "an edit of solve/table_building.h did not rebuild the generator"
unchanged "an edit of a header" cross
step_done "an edit of a header the generator includes"

sed -i 's/usage: solve_table_generator/usage: solve_table_generator (edited)/' \
  "$src/solve/generator/solve_table_generator.cpp"
build cross
made_tables cross || fail "a changed generator did not make the tables again"
made=("$cache"/tables-*)
[ ${#made[@]} -eq 1 ] || fail "the earlier tables stayed in the cache: ${made[*]}"
step_done "a changed generator"

stage_done
