# The contact address reaches the program as a C++ string in a generated
# header; this is the one way a header gets it, for the program and for the
# probe of the end-to-end tests alike.
#
#   vestrel_contact_address_header(ADDRESS OUTPUT)
#
# writes OUTPUT from cubefile/contact_address.h.in with ADDRESS as the string
# kContactAddress, its backslashes and double quotes escaped; every other
# byte stays as it is. An address of more than one line, or with a tab, is
# refused: the banner shows it on one line between tabs.
function(vestrel_contact_address_header address output)
  if(address MATCHES "[\t\r\n]")
    message(FATAL_ERROR "the contact address must be one line without tabs")
  endif()
  string(REPLACE "\\" "\\\\" escaped "${address}")
  string(REPLACE "\"" "\\\"" escaped "${escaped}")
  set(VESTREL_CONTACT_ADDRESS_ESCAPED "${escaped}")
  configure_file(${PROJECT_SOURCE_DIR}/cubefile/contact_address.h.in
                 ${output} @ONLY)
endfunction()
