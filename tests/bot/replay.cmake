# Plays the same seed twice and compares the two traces: a seed and a step are enough to replay
# whatever the bot met.
file(MAKE_DIRECTORY "${WORK}")
foreach(run a b)
  execute_process(
    COMMAND "${CARLOT}" --headless --bot ${SECONDS} --seed ${SEED} --data-dir "${WORK}/data-${run}"
            --bot-trace "${WORK}/trace-${run}.txt"
    RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
  file(REMOVE_RECURSE "${WORK}/data-${run}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "bot run ${run} ended with ${code}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/trace-a.txt" "${WORK}/trace-b.txt"
                RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the same seed played differently: compare ${WORK}/trace-a.txt and ${WORK}/trace-b.txt")
endif()
file(STRINGS "${WORK}/trace-a.txt" lines)
list(LENGTH lines count)
message(STATUS "the same seed gave the same ${count} actions twice")
