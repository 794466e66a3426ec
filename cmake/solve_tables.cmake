# The solver's two big tables: phase 1's distance table
# (solve/phase1_tables.h), 35 MB that take seconds to compute, too long for
# every start of vestrel-solve, and phase 2's table of the corners, Top's
# slots and the middle layer (solve/phase2_tables.h), 2.3 MB that take a
# quarter of a second. The program of solve/generator computes them while
# the tree builds, and the library vestrel_solve_tables takes the bytes in
# as they are (solve/embedded_tables.cpp).
#
# VESTREL_SOLVE_TABLE_SET says where the solver's tables come from:
# "embedded" (the generator's, in the program) is the only set today; a
# build for which another set is right (one made at run time, say) adds its
# name here and leaves the generator out altogether.
#
# The generator is built for and run on the machine that builds, with
# optimisation and without sanitizers, whatever the tree is for: a cross
# compiler (through a toolchain file or CXX=), sanitizers and fuzzing never
# reach it (cmake/make_solve_tables.cmake). Its build and its tables are
# kept in VESTREL_TABLE_CACHE_DIR, by default the build tree's own
# solve-tables folder; trees that name one folder share one generator build
# and its tables (the presets do), and build at the same time safely.

set(VESTREL_SOLVE_TABLE_SET "embedded" CACHE STRING
    "Where the solver's tables come from: embedded (computed while vestrel builds, taken into the program)")
set_property(CACHE VESTREL_SOLVE_TABLE_SET PROPERTY STRINGS embedded)
if(DEFINED ENV{VESTREL_TABLE_CACHE_DIR})
  set(vestrel_default_table_cache "$ENV{VESTREL_TABLE_CACHE_DIR}")
else()
  set(vestrel_default_table_cache "${PROJECT_BINARY_DIR}/solve-tables")
endif()
set(VESTREL_TABLE_CACHE_DIR "${vestrel_default_table_cache}" CACHE PATH
    "Where the solver's table generator is built and its tables kept; build trees that name the same folder share them")

# vestrel_solve_embedded_tables(TARGET): the static library TARGET holding
# the generator's tables, made by the build when the generator changed.
function(vestrel_solve_embedded_tables target)
  set(output_dir ${CMAKE_CURRENT_BINARY_DIR}/tables)
  set(phase1 ${output_dir}/phase1.bin)
  set(phase2 ${output_dir}/phase2.bin)
  if(CMAKE_GENERATOR MATCHES "Ninja")
    set(host_generator Ninja)
  else()
    set(host_generator "Unix Makefiles")
  endif()
  # Always run: the generator's own build system knows what it depends on.
  add_custom_target(${target}_files
    COMMAND ${CMAKE_COMMAND}
            -D SOURCE_DIR=${PROJECT_SOURCE_DIR}
            -D CACHE_DIR=${VESTREL_TABLE_CACHE_DIR}
            -D OUTPUT_DIR=${output_dir}
            -D HOST_GENERATOR=${host_generator}
            -P ${PROJECT_SOURCE_DIR}/cmake/make_solve_tables.cmake
    BYPRODUCTS ${phase1} ${phase2}
    COMMENT "The solver's tables"
    VERBATIM USES_TERMINAL)
  add_library(${target} STATIC ${PROJECT_SOURCE_DIR}/solve/embedded_tables.cpp)
  add_dependencies(${target} ${target}_files)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/solve/embedded_tables.cpp
    PROPERTIES
    COMPILE_DEFINITIONS "VESTREL_PHASE1_TABLE_FILE=\"${phase1}\";VESTREL_CORNER_TOP_MIDDLE_TABLE_FILE=\"${phase2}\""
    OBJECT_DEPENDS "${phase1};${phase2}")
endfunction()
