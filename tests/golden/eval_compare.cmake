cmake_minimum_required(VERSION 3.22)
# One golden evaluation run (see tests/golden_eval.cmake). Dates change from day to day and are
# masked; what follows the model's last line (the zero bytes of the disk check) is not compared.

file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${MODEL} NAME_WE)
set(out ${WORK}/${name}.out)
set(err ${WORK}/${name}.err)
file(REMOVE ${out})
execute_process(COMMAND ${ZOR_BATCH} --evaluate --content 33 ${MODEL} ${out}
                RESULT_VARIABLE status ERROR_FILE ${err} OUTPUT_QUIET)

function(masked file result)
  if(EXISTS ${file})
    file(READ ${file} text) # stops at the first zero byte
  else()
    set(text "")
  endif()
  string(REGEX REPLACE "\" *[0-9]+/[0-9]+/[0-9][0-9][0-9][0-9] *\"" "\"<DATE>\"" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

masked(${out} actual)
masked(${err} actual_messages)
set(actual_messages "exit status ${status}\n${actual_messages}")

if(UPDATE)
  file(WRITE ${GOLDEN} "${actual}")
  file(WRITE ${MESSAGES} "${actual_messages}")
  return()
endif()

masked(${GOLDEN} expected)
masked(${MESSAGES} expected_messages)
if(NOT actual STREQUAL expected)
  file(WRITE ${out}.masked "${actual}")
  file(WRITE ${out}.expected "${expected}")
  message(FATAL_ERROR "${name}: saved results differ from ${GOLDEN}\n"
                      "  compare ${out}.masked with ${out}.expected")
endif()
if(NOT actual_messages STREQUAL expected_messages)
  message(FATAL_ERROR "${name}: messages differ from ${MESSAGES}\n"
                      "--- expected\n${expected_messages}--- actual\n${actual_messages}")
endif()
