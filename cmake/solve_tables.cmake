# Phase 1's distance table (solve/phase1_tables.h): 35 MB that take seconds
# to compute, too long for every start of vestrel-solve, and phase 2's table
# of the corners, Top's slots and the middle layer (solve/phase2_tables.h),
# 2.3 MB that take a quarter of a second; so the program of solve/generator
# computes them when vestrel is configured and the library takes the bytes
# in as they are (solve/embedded_tables.cpp).
#
# The generator is a project of its own, built for and run on this machine
# with optimisation and without sanitizers, whatever the build tree is for
# (a cross compiler, sanitizers, fuzzing): none of the tree's compiler,
# toolchain file or flags reach it. The table depends only on the sources
# the generator compiles, so it is made once for all build trees of a
# source tree, in VESTREL_GENERATED_TABLES_DIR, under a name that holds
# those sources' hash: a build tree finds it there when another made it, and
# a change to those sources makes a new one (and reconfigures every tree).
#
# Sets VESTREL_PHASE1_TABLE and VESTREL_CORNER_TOP_MIDDLE_TABLE to the
# tables' files.

set(VESTREL_GENERATED_TABLES_DIR "${PROJECT_SOURCE_DIR}/build/generated-tables"
    CACHE PATH "Where the tables computed at configure time are kept, shared by every build tree")

file(GLOB vestrel_phase1_inputs
  RELATIVE ${PROJECT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/solve/generator/*
  ${PROJECT_SOURCE_DIR}/cube/*.cpp
  ${PROJECT_SOURCE_DIR}/cube/*.h)
list(APPEND vestrel_phase1_inputs
  solve/phase1_tables.h solve/phase1_tables.cpp solve/phase2_tables.h
  solve/phase2_tables.cpp solve/table_building.h
  solve/coordinates.h solve/coordinates.cpp solve/piece_map.h
  solve/piece_map.cpp solve/face_turns.h solve/face_turns.cpp)
list(SORT vestrel_phase1_inputs)
set(vestrel_phase1_hashes "")
foreach(input IN LISTS vestrel_phase1_inputs)
  file(SHA256 ${PROJECT_SOURCE_DIR}/${input} hash)
  string(APPEND vestrel_phase1_hashes "${input} ${hash}\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/${input})
endforeach()
string(SHA256 vestrel_phase1_key "${vestrel_phase1_hashes}")
string(SUBSTRING ${vestrel_phase1_key} 0 16 vestrel_phase1_key)
set(VESTREL_PHASE1_TABLE
    ${VESTREL_GENERATED_TABLES_DIR}/phase1-${vestrel_phase1_key}.bin)
set(VESTREL_CORNER_TOP_MIDDLE_TABLE
    ${VESTREL_GENERATED_TABLES_DIR}/phase2-${vestrel_phase1_key}.bin)

if(NOT EXISTS ${VESTREL_PHASE1_TABLE} OR
   NOT EXISTS ${VESTREL_CORNER_TOP_MIDDLE_TABLE})
  message(STATUS "Computing the solver's distance tables (once for every build tree of this source tree)")
  set(generator_build ${VESTREL_GENERATED_TABLES_DIR}/generator)
  file(REMOVE_RECURSE ${generator_build})
  # The machine's own compiler and no flags from the environment.
  set(host_environment ${CMAKE_COMMAND} -E env --unset=CXXFLAGS
      --unset=CPPFLAGS --unset=LDFLAGS --unset=CMAKE_TOOLCHAIN_FILE)
  execute_process(
    COMMAND ${host_environment} ${CMAKE_COMMAND}
            -S ${PROJECT_SOURCE_DIR}/solve/generator -B ${generator_build}
            -G ${CMAKE_GENERATOR} -DCMAKE_MAKE_PROGRAM=${CMAKE_MAKE_PROGRAM}
            -DCMAKE_BUILD_TYPE=Release
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(status EQUAL 0)
    execute_process(
      COMMAND ${host_environment} ${CMAKE_COMMAND} --build ${generator_build}
              --parallel 2
      RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  endif()
  if(status EQUAL 0)
    string(RANDOM LENGTH 8 part)
    set(partial ${VESTREL_PHASE1_TABLE}.${part}.part)
    set(partial2 ${VESTREL_CORNER_TOP_MIDDLE_TABLE}.${part}.part)
    execute_process(
      COMMAND ${generator_build}/solve_table_generator ${partial} ${partial2}
      RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  endif()
  if(NOT status EQUAL 0)
    file(REMOVE ${partial} ${partial2})
    message(FATAL_ERROR "The solver's distance tables could not be made:\n${output}")
  endif()
  string(STRIP "${output}" output)
  message(STATUS "${output}")
  # Tables of earlier sources go: each tree that used one is reconfigured
  # before its next build, as its sources changed.
  file(GLOB earlier ${VESTREL_GENERATED_TABLES_DIR}/phase1-*.bin
                    ${VESTREL_GENERATED_TABLES_DIR}/phase2-*.bin)
  if(earlier)
    file(REMOVE ${earlier})
  endif()
  file(RENAME ${partial2} ${VESTREL_CORNER_TOP_MIDDLE_TABLE})
  file(RENAME ${partial} ${VESTREL_PHASE1_TABLE})
endif()
