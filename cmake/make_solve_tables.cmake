# Run by the build (cmake -P, target vestrel_solve_table_files of
# cmake/solve_tables.cmake) every time a tree builds the solver: brings the
# table generator of solve/generator up to date for this machine, runs it
# when its program changed, and puts the tables where the tree's library
# takes them in.
#
#   -D SOURCE_DIR=<vestrel's source tree>
#   -D CACHE_DIR=<the table cache, VESTREL_TABLE_CACHE_DIR>
#   -D OUTPUT_DIR=<the build tree's folder of the two table files>
#   -D HOST_GENERATOR=<Ninja or Unix Makefiles>
#
# In the cache: generator-<source key>/, the generator's own build tree for
# one source tree, whose build system follows the compiler's dependency
# lists, so only an edit to what it compiles rebuilds it; and
# tables-<program key>/, the tables one generator program made, keyed by that
# program's bytes, so a rebuilt program that comes out the same (an edited
# comment) finds its tables made. A lock on the cache lets any number of
# trees build at once. The tree's copies change only when their bytes do,
# so nothing after them is built again otherwise.

foreach(variable SOURCE_DIR CACHE_DIR OUTPUT_DIR HOST_GENERATOR)
  if(NOT ${variable})
    message(FATAL_ERROR "make_solve_tables.cmake: ${variable} is not set")
  endif()
endforeach()

# The machine's own compiler and tools, none of the tree's: no compiler,
# flags, toolchain file or generator from the environment (a cross build
# may have set any of them; the tree's own settings never reach here).
set(host_environment ${CMAKE_COMMAND} -E env
    --unset=CXX --unset=CC --unset=CXXFLAGS --unset=CFLAGS --unset=CPPFLAGS
    --unset=LDFLAGS --unset=CMAKE_TOOLCHAIN_FILE --unset=CMAKE_GENERATOR
    --unset=CMAKE_GENERATOR_PLATFORM --unset=CMAKE_GENERATOR_TOOLSET
    --unset=CMAKE_BUILD_TYPE --unset=CMAKE_CONFIGURATION_TYPES
    --unset=CMAKE_CXX_FLAGS --unset=CMAKE_EXE_LINKER_FLAGS)

# fail STEP COMMAND OUTPUT: stops the build with what went wrong.
function(fail step command output)
  string(REPLACE ";" " " command "${command}")
  message(FATAL_ERROR
    "The solver's tables could not be made: ${step} failed.\n"
    "Command: ${command}\n${output}")
endfunction()

# run STEP COMMAND...: runs the command, stops the build when it fails;
# sets `output` in the caller to what it printed.
function(run step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    fail("${step}" "${ARGN}" "${status}: ${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} -E make_directory ${CACHE_DIR}
                RESULT_VARIABLE status ERROR_QUIET)
if(status EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} -E touch ${CACHE_DIR}/lock
                  RESULT_VARIABLE status ERROR_QUIET)
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR
    "The solver's tables could not be made: the table cache ${CACHE_DIR} "
    "cannot be written. Configure the build tree with "
    "-D VESTREL_TABLE_CACHE_DIR=<a writable folder>.")
endif()
file(LOCK ${CACHE_DIR}/lock GUARD PROCESS TIMEOUT 3600 RESULT_VARIABLE locked)
if(NOT locked EQUAL 0)
  message(FATAL_ERROR "The solver's tables could not be made: ${locked} "
                      "(the lock of ${CACHE_DIR})")
endif()

string(SHA256 source_key "${SOURCE_DIR}")
string(SUBSTRING ${source_key} 0 16 source_key)
set(generator_build ${CACHE_DIR}/generator-${source_key})
if(NOT EXISTS ${generator_build}/CMakeCache.txt)
  file(REMOVE_RECURSE ${generator_build})
  run("configuring the generator" ${host_environment} ${CMAKE_COMMAND}
      -S ${SOURCE_DIR}/solve/generator -B ${generator_build}
      -G ${HOST_GENERATOR} -D CMAKE_BUILD_TYPE=Release)
endif()
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
run("building the generator" ${host_environment} ${CMAKE_COMMAND}
    --build ${generator_build} --parallel ${jobs})

set(program ${generator_build}/solve_table_generator)
file(SHA256 ${program} program_key)
string(SUBSTRING ${program_key} 0 16 program_key)
set(tables ${CACHE_DIR}/tables-${program_key})
if(NOT EXISTS ${tables}/phase1.bin OR NOT EXISTS ${tables}/phase2.bin)
  file(MAKE_DIRECTORY ${tables})
  run("running the generator" ${program} ${tables}/phase1.bin.part
      ${tables}/phase2.bin.part)
  file(RENAME ${tables}/phase2.bin.part ${tables}/phase2.bin)
  file(RENAME ${tables}/phase1.bin.part ${tables}/phase1.bin)
  string(STRIP "${output}" output)
  message("${output}")
endif()

# The tables this source tree's generator made before go, unless another
# source tree's generator made the same.
if(EXISTS ${generator_build}/tables-key)
  file(READ ${generator_build}/tables-key earlier)
  file(GLOB users ${CACHE_DIR}/generator-*/tables-key)
  list(REMOVE_ITEM users ${generator_build}/tables-key)
  set(used FALSE)
  foreach(user IN LISTS users)
    file(READ ${user} key)
    if(key STREQUAL earlier)
      set(used TRUE)
    endif()
  endforeach()
  if(NOT earlier STREQUAL program_key AND NOT used)
    file(REMOVE_RECURSE ${CACHE_DIR}/tables-${earlier})
  endif()
endif()
file(WRITE ${generator_build}/tables-key ${program_key})

file(MAKE_DIRECTORY ${OUTPUT_DIR})
foreach(table phase1 phase2)
  file(COPY_FILE ${tables}/${table}.bin ${OUTPUT_DIR}/${table}.bin
       ONLY_IF_DIFFERENT)
endforeach()
