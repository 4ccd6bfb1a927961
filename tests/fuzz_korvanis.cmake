# The Korvanis II reader fuzz target: seeded mutations of a valid Korvanis II file and random
# bytes through the reader, and what the reader keeps through the writer; bounded by time and by
# count.
add_executable(fuzz_korvanis ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/fuzz_korvanis.cpp)
target_link_libraries(fuzz_korvanis PRIVATE zor_core)
add_test(NAME fuzz_korvanis
         COMMAND fuzz_korvanis --seconds 15 --iterations 20000 --seed 1993
                 --work ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(fuzz_korvanis PROPERTIES TIMEOUT 120)

# The batch driver on a Korvanis II model: loaded, written and loaded and written again in the
# layout (inputs only, and with result columns after an evaluation) gives the same bytes, with
# no message but the version warning every such file brings and the end of a run.
set(zor_korvanis_roundtrip [=[
set -e
batch="$1"; model="$2"; dir="$3"; shift 3
rm -rf "$dir"; mkdir -p "$dir"
"$batch" --load-family 11 --family 11 "$@" "$model" "$dir/first.prn" 2>"$dir/first.err"
"$batch" --load-family 11 --family 11 "$@" "$dir/first.prn" "$dir/second.prn" 2>"$dir/second.err"
cmp "$dir/first.prn" "$dir/second.prn"
if grep -v -E "^WARNING: #\(220\)|EVALUATION IS COMPLETED" "$dir/first.err" "$dir/second.err"; then
  exit 1
fi
]=])
set(zor_korvanis_model ${CMAKE_CURRENT_SOURCE_DIR}/core/korvanis_golden/batch_plant.prn)
add_test(NAME batch_korvanis_roundtrip_31
         COMMAND sh -c "${zor_korvanis_roundtrip}" roundtrip $<TARGET_FILE:zor_batch>
                 ${zor_korvanis_model} ${CMAKE_CURRENT_BINARY_DIR}/batch/korvanis_31 --content 31)
add_test(NAME batch_korvanis_roundtrip_evaluated
         COMMAND sh -c "${zor_korvanis_roundtrip}" roundtrip $<TARGET_FILE:zor_batch>
                 ${zor_korvanis_model} ${CMAKE_CURRENT_BINARY_DIR}/batch/korvanis_evaluated
                 --evaluate --content 33)
