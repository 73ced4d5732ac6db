# Read by cpack: the package carries the version the program shows, so the two never differ
# ("tintlex 1.03" gives 1.03; a test build "1.032β5" gives 1.032~beta5, which Debian orders
# before 1.032).
execute_process(COMMAND "${CPACK_TINTLEX_PROGRAM}" --version OUTPUT_VARIABLE shown
                RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR NOT shown MATCHES "^tintlex ([0-9][^ ]*)$")
  message(FATAL_ERROR "The program's version does not read: '${shown}'")
endif()
string(REPLACE "β" "~beta" shown_version "${CMAKE_MATCH_1}")
set(CPACK_PACKAGE_VERSION "${shown_version}")
set(CPACK_DEBIAN_PACKAGE_VERSION "${shown_version}")
