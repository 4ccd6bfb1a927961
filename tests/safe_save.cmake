# Saves that fail part way (a full file system, a read-only directory, a name too long) leave the
# old file as it was; see safe_save.sh.
add_test(NAME batch_safe_save
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/safe_save.sh $<TARGET_FILE:zor_batch>
                 ${CMAKE_CURRENT_SOURCE_DIR}/golden ${CMAKE_CURRENT_BINARY_DIR}/batch/safe_save)
set_tests_properties(batch_safe_save PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
