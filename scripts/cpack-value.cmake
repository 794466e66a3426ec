# Prints one setting of a build folder's packages, as CMake computed it when
# it configured that folder (scripts/lib.sh, cpack_value):
#
#   cmake -D config=build/release/CPackConfig.cmake \
#     -D variable=CPACK_PACKAGE_VERSION -P scripts/cpack-value.cmake
if(NOT EXISTS "${config}")
  message(FATAL_ERROR "${config} is missing: configure that build folder first")
endif()
include("${config}")
if(NOT DEFINED ${variable})
  message(FATAL_ERROR "${config} does not set ${variable}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${${variable}}")
