# Runs cppcheck over the project's own sources exactly as the build compiles them: the
# entries of the build's compile_commands.json whose file lies in the source folder but
# not in the build folder (moc's and rcc's output is Qt's, not ours). Any finding fails.
# A false positive is suppressed inline, with its reason on the line above.
#   cmake -DSOURCE_DIR=<source folder> -DBUILD_DIR=<build folder> -DQT_INCLUDE_DIRS=<dir|dir...>
#         -P cppcheck.cmake
cmake_minimum_required(VERSION 3.25)

file(READ "${BUILD_DIR}/compile_commands.json" all)
string(JSON count LENGTH "${all}")
set(kept "[]")
set(kept_count 0)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON entry GET "${all}" ${i})
    string(JSON source GET "${entry}" file)
    cmake_path(IS_PREFIX SOURCE_DIR "${source}" NORMALIZE in_source)
    cmake_path(IS_PREFIX BUILD_DIR "${source}" NORMALIZE in_build)
    if(in_source AND NOT in_build)
        string(JSON kept SET "${kept}" ${kept_count} "${entry}")
        math(EXPR kept_count "${kept_count} + 1")
    endif()
endforeach()
if(kept_count EQUAL 0)
    message(FATAL_ERROR "no source of the project in ${BUILD_DIR}/compile_commands.json")
endif()

set(work "${BUILD_DIR}/checks/cppcheck")
set(project_file "${work}/compile_commands.json")
file(WRITE "${project_file}" "${kept}")

# The check reads no Qt header, so it cannot parse a test's included .moc without the
# macros moc's output tests or uses at file level. Their values come from the Qt this build
# uses (the output revision moc stamps and checks, the helpers' version), and a macro that
# the installed cppcheck's own qt library already defines is left out, as defining it twice
# stops cppcheck (its qt.cfg has gained several of them over the releases).
set(revision "")
set(stringdata "")
string(REPLACE "|" ";" qt_include_dirs "${QT_INCLUDE_DIRS}")
foreach(dir ${qt_include_dirs})
    foreach(header qtmetamacros.h qobjectdefs.h qtmochelpers.h)
        if(EXISTS "${dir}/${header}")
            file(STRINGS "${dir}/${header}" lines REGEX "^#[ \t]*define[ \t]+(Q_MOC_OUTPUT_REVISION|QT_MOC_HAS_STRINGDATA)[ \t]")
            foreach(line ${lines})
                if(line MATCHES "define[ \t]+Q_MOC_OUTPUT_REVISION[ \t]+([0-9]+)" AND revision STREQUAL "")
                    set(revision "${CMAKE_MATCH_1}")
                elseif(line MATCHES "define[ \t]+QT_MOC_HAS_STRINGDATA[ \t]+([0-9]+)")
                    set(stringdata "${CMAKE_MATCH_1}")
                endif()
            endforeach()
        endif()
    endforeach()
endforeach()
if(revision STREQUAL "")
    message(FATAL_ERROR "found no Q_MOC_OUTPUT_REVISION in the Qt headers of ${QT_INCLUDE_DIRS}")
endif()
set(moc_defines
    "Q_MOC_OUTPUT_REVISION=${revision}" "Q_CONSTINIT="
    "QT_BEGIN_MOC_NAMESPACE=" "QT_END_MOC_NAMESPACE="
    "QT_WARNING_PUSH=" "QT_WARNING_POP=" "QT_WARNING_DISABLE_DEPRECATED="
    "QT_WARNING_DISABLE_GCC(text)=")
if(NOT stringdata STREQUAL "")
    list(APPEND moc_defines "QT_MOC_HAS_STRINGDATA=${stringdata}")
endif()
file(WRITE "${work}/probe.cpp" "int main() { return 0; }\n")
set(defines "")
foreach(define ${moc_defines})
    string(REGEX MATCH "^[^=]*" name "${define}")
    string(REGEX REPLACE "^[^=]*=" "" value "${define}")
    set(line "  <define name=\"${name}\" value=\"${value}\"/>\n")
    file(WRITE "${work}/one.cfg" "<?xml version=\"1.0\"?>\n<def format=\"2\">\n${line}</def>\n")
    execute_process(
        COMMAND cppcheck --library=qt "--library=${work}/one.cfg" --quiet probe.cpp
        WORKING_DIRECTORY "${work}" RESULT_VARIABLE defined_twice OUTPUT_QUIET ERROR_QUIET)
    if(defined_twice EQUAL 0)
        string(APPEND defines "${line}")
    endif()
endforeach()
set(cfg "${work}/moc.cfg")
file(WRITE "${cfg}" "<?xml version=\"1.0\"?>\n<def format=\"2\">\n${defines}</def>\n")

# From cppcheck 2.11 the normal level stops following branches past a limit and says so in
# an information line per file; the exhaustive level follows them all.
set(level "")
execute_process(COMMAND cppcheck --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCH "[0-9]+(\\.[0-9]+)*" version "${version}")
if(version VERSION_GREATER_EQUAL 2.11)
    set(level --check-level=exhaustive)
endif()
execute_process(
    COMMAND cppcheck "--project=${project_file}" ${level}
            --enable=warning,performance,portability --library=qt "--library=${cfg}"
            --inline-suppr --error-exitcode=1 --quiet
            "--template={file}:{line}: {severity} [{id}] {message}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cppcheck found something in the project's sources (see above)")
endif()
message(STATUS "cppcheck finds nothing in the ${kept_count} compiled sources of the project")
