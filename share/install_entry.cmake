# Runs at install time and installs share/applications/<id>.desktop, whose Exec names the
# program at the root of the prefix being installed to. Expects tessara_entry_template,
# tessara_entry_scratch (a folder of the build tree), tessara_app_id and tessara_entry_dir
# (the entry's folder under the prefix).

set(program "${CMAKE_INSTALL_PREFIX}/tessara")
if(NOT IS_ABSOLUTE "${program}" OR program MATCHES "[\r\n]")
    message(FATAL_ERROR "A menu entry cannot start ${program}: the prefix must be an absolute "
                        "path on one line.")
endif()

# Exec holds the path as one quoted argument: inside the quotes ", `, $ and \ each take a
# backslash. The value itself is then escaped like any string of the file (every backslash
# doubled), and a % is written %% so it is not read as a field code.
string(REPLACE "\\" "\\\\" quoted "${program}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "`" "\\`" quoted "${quoted}")
string(REPLACE "$" "\\$" quoted "${quoted}")
string(REPLACE "\\" "\\\\" tessara_exec "\"${quoted}\"")
string(REPLACE "%" "%%" tessara_exec "${tessara_exec}")

# A scratch copy per prefix: two installs into different folders may run at once.
string(MD5 prefix_key "${CMAKE_INSTALL_PREFIX}")
set(entry "${tessara_entry_scratch}/${prefix_key}/${tessara_app_id}.desktop")
configure_file("${tessara_entry_template}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${tessara_entry_dir}" TYPE FILE FILES "${entry}")
