# A purchase killed between payment and grant: a fresh install is played past its tutorial, a coin
# pack is paid and the game is killed with SIGKILL before it could grant it; the next launch grants
# it once, and the launch after that grants nothing more.
# Run with -DCARLOT=<carlot> -DSCRIPTS=<this folder> -DDATA=<a data folder>.
file(REMOVE_RECURSE "${DATA}")

function(play script expect)
  execute_process(COMMAND "${CARLOT}" --headless --seed 1 --data-dir "${DATA}" --script "${SCRIPTS}/${script}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT "${rc}" MATCHES "${expect}")
    message(FATAL_ERROR "${script}: ended with ${rc}, not ${expect}\n${out}\n${err}")
  endif()
endfunction()

play(fresh_install_to_level_3.jsonl "^0$")
play(store_buy_then_killed.jsonl "[Kk]ill|^137$|^-9$")
file(READ "${DATA}/store_pending.json" pending)
if(NOT pending MATCHES "coins_1.99_v3")
  message(FATAL_ERROR "the paid purchase is not with the store after the kill: ${pending}")
endif()
play(store_granted_once.jsonl "^0$")
file(READ "${DATA}/store_pending.json" pending)
if(pending MATCHES "coins_1.99_v3")
  message(FATAL_ERROR "the granted purchase is still pending: ${pending}")
endif()
play(store_granted_once.jsonl "^0$")
