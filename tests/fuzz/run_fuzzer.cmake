# cmake -DFUZZER=... -DSEEDS=... -DWORK=... -DRUNS=... -DMAX_SECONDS=... -P run_fuzzer.cmake
# Fails unless the fuzzer ran all RUNS inputs within MAX_SECONDS and found nothing.

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
execute_process(
    COMMAND ${FUZZER} -runs=${RUNS} -max_total_time=${MAX_SECONDS} -print_final_stats=1
            -artifact_prefix=${WORK}/ ${WORK}/corpus ${SEEDS}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE log
    ERROR_VARIABLE log)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${log}\nThe save fuzzer failed (${result}); the input is kept in ${WORK}")
endif()
if(NOT log MATCHES "stat::number_of_executed_units: ([0-9]+)")
    message(FATAL_ERROR "${log}\nThe save fuzzer printed no run count")
endif()
set(executed ${CMAKE_MATCH_1})
string(REGEX MATCH "Done [0-9]+ runs in [0-9]+ second\\(s\\)" done "${log}")
message(STATUS "${done}; ${executed} inputs")
if(executed LESS RUNS)
    message(FATAL_ERROR "The save fuzzer ran ${executed} of ${RUNS} inputs in ${MAX_SECONDS} s")
endif()
