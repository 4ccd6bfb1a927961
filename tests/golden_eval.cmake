# Golden evaluation runs: each tests/golden/eval_NAME.TXT model is loaded, evaluated and saved with
# its results by zor_batch; the saved file and the messages of the run must equal
# eval_NAME.golden and eval_NAME.messages (dates masked).
#
# Regenerate after a deliberate change of the results:
#   cmake -DZOR_BATCH=<build>/tests/zor_batch -DMODEL=<model> -DGOLDEN=<golden> -DMESSAGES=<messages>
#         -DWORK=<dir> -DUPDATE=1 -P tests/golden/eval_compare.cmake

function(zor_add_golden_eval_tests)
  if(NOT TARGET zor_batch)
    add_executable(zor_batch ${CMAKE_CURRENT_SOURCE_DIR}/zor_batch.cpp)
    target_link_libraries(zor_batch PRIVATE zor_core)
  endif()
  file(GLOB models CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/golden/eval_*.TXT)
  foreach(model ${models})
    get_filename_component(name ${model} NAME_WE)
    set(base ${CMAKE_CURRENT_SOURCE_DIR}/golden/${name})
    add_test(NAME golden_${name}
             COMMAND ${CMAKE_COMMAND} -DZOR_BATCH=$<TARGET_FILE:zor_batch> -DMODEL=${model}
                     -DGOLDEN=${base}.golden -DMESSAGES=${base}.messages
                     -DWORK=${CMAKE_CURRENT_BINARY_DIR}/golden_eval
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/golden/eval_compare.cmake)
  endforeach()
endfunction()

# After every driver file is read, so that a zor_batch target defined elsewhere is used.
cmake_language(DEFER CALL zor_add_golden_eval_tests)
