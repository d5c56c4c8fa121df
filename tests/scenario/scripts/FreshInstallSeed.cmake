# A fresh install played to its third won level with one seed, in a data folder emptied first.
# Run with -DCARLOT=<carlot> -DSCRIPT=<the script> -DDATA=<a data folder> -DSEED=<n>.
file(REMOVE_RECURSE "${DATA}")
execute_process(COMMAND "${CARLOT}" --headless --seed ${SEED} --data-dir "${DATA}" --script "${SCRIPT}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seed ${SEED}: ended with ${rc}\n${out}\n${err}")
endif()
