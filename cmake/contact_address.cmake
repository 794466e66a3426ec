# The contact address reaches the program as a C++ string in a generated
# header; this is the one way a header gets it, for the program and for the
# probe of the end-to-end tests alike.
#
#   vestrel_contact_address_header(ADDRESS OUTPUT)
#
# writes OUTPUT from cubefile/contact_address.h.in with ADDRESS as the string
# kContactAddress. Printable ASCII stays as it is; every other byte, the
# double quote and the backslash become octal escapes, so that the header is
# plain ASCII that every compiler reads the same, whatever the address holds
# (a compiler may refuse a byte that is no UTF-8 in a string). An address of
# more than one line, or with a tab, is refused: the banner shows it on one
# line between tabs.
function(vestrel_contact_address_header address output)
  if(address MATCHES "[\t\r\n]")
    message(FATAL_ERROR "the contact address must be one line without tabs")
  endif()
  string(HEX "${address}" hex)
  string(LENGTH "${hex}" length)
  set(escaped "")
  set(at 0)
  while(at LESS length)
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR code "0x${byte}")
    if(code LESS 32 OR code GREATER 126 OR code EQUAL 34 OR code EQUAL 92)
      math(EXPR high "${code} / 64")
      math(EXPR middle "${code} / 8 % 8")
      math(EXPR low "${code} % 8")
      string(APPEND escaped "\\${high}${middle}${low}")
    else()
      string(ASCII ${code} character)
      string(APPEND escaped "${character}")
    endif()
    math(EXPR at "${at} + 2")
  endwhile()
  set(VESTREL_CONTACT_ADDRESS_ESCAPED "${escaped}")
  configure_file(${PROJECT_SOURCE_DIR}/cubefile/contact_address.h.in
                 ${output} @ONLY)
endfunction()
