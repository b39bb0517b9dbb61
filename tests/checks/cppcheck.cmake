# Runs cppcheck over the project's own sources exactly as the build compiles them: the
# entries of the build's compile_commands.json whose file lies in the source folder but
# not in the build folder (moc's and rcc's output is Qt's, not ours). Any finding fails.
# A false positive is suppressed inline, with its reason on the line above.
#   cmake -DSOURCE_DIR=<source folder> -DBUILD_DIR=<build folder> -DCFG=<moc.cfg> -P cppcheck.cmake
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

set(project_file "${BUILD_DIR}/checks/cppcheck/compile_commands.json")
file(WRITE "${project_file}" "${kept}")
execute_process(
    COMMAND cppcheck "--project=${project_file}"
            --enable=warning,performance,portability --library=qt "--library=${CFG}"
            --inline-suppr --error-exitcode=1 --quiet
            "--template={file}:{line}: {severity} [{id}] {message}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cppcheck found something in the project's sources (see above)")
endif()
message(STATUS "cppcheck finds nothing in the ${kept_count} compiled sources of the project")
