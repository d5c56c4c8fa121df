# One gallery script played headless with its layout check, in a fresh data folder: a copy of FROM
# (the folder the tutorial script left) when given, else an empty one.
# Run with -DCARLOT=<carlot> -DSCRIPT=<the script> -DDATA=<a data folder> [-DFROM=<a data folder>].
file(REMOVE_RECURSE "${DATA}")
if(FROM)
  if(NOT EXISTS "${FROM}/prefs.sqlite")
    message(FATAL_ERROR "${FROM} holds no saved game: the tutorial gallery script did not finish")
  endif()
  file(COPY "${FROM}/" DESTINATION "${DATA}")
endif()
# The gallery's remote settings (no interstitial or app-open ads over the screens), or a script's
# own (name.remote_config.json beside it).
get_filename_component(dir "${SCRIPT}" DIRECTORY)
get_filename_component(name "${SCRIPT}" NAME_WE)
set(remote "${dir}/remote_config.json")
if(EXISTS "${dir}/${name}.remote_config.json")
  set(remote "${dir}/${name}.remote_config.json")
endif()
file(MAKE_DIRECTORY "${DATA}")
configure_file("${remote}" "${DATA}/remote_config.json" COPYONLY)
execute_process(COMMAND "${CARLOT}" --headless --seed 1 --window 540x960 --data-dir "${DATA}" --script "${SCRIPT}"
                        --check-layout
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} ended with ${rc}")
endif()
