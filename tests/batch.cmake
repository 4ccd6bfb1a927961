# zor_batch: the headless load, evaluate and save driver (built with the tests, not installed),
# and the round trip of every model file in golden/: written, read and written again (in the
# ASCII layout with inputs, with both, and after an evaluation), the two
# written files are the same bytes, and reading shows no message but the expected ones.
add_executable(zor_batch ${CMAKE_CURRENT_SOURCE_DIR}/zor_batch.cpp)
target_link_libraries(zor_batch PRIVATE zor_core)

# $1 zor_batch, $2 model, $3 work folder, $4 pattern of the messages allowed, then options.
set(zor_batch_roundtrip [=[
set -e
batch="$1"; model="$2"; dir="$3"; allowed="$4"; shift 4
rm -rf "$dir"; mkdir -p "$dir"
"$batch" "$@" "$model" "$dir/first.txt" 2>"$dir/first.err"
"$batch" "$@" "$dir/first.txt" "$dir/second.txt" 2>"$dir/second.err"
cmp "$dir/first.txt" "$dir/second.txt"
if grep -v -E "$allowed" "$dir/first.err" "$dir/second.err"; then exit 1; fi
]=])

file(GLOB zor_golden_models CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/golden/*.txt
     ${CMAKE_CURRENT_SOURCE_DIR}/golden/*.TXT)
foreach(model ${zor_golden_models})
  get_filename_component(n ${model} NAME_WE)
  foreach(content 31 33)
    add_test(NAME batch_roundtrip_${n}_${content}
             COMMAND sh -c "${zor_batch_roundtrip}" roundtrip $<TARGET_FILE:zor_batch> ${model}
                     ${CMAKE_CURRENT_BINARY_DIR}/batch/${n}_${content} "^$" --content ${content})
  endforeach()
  add_test(NAME batch_roundtrip_${n}_evaluated
           COMMAND sh -c "${zor_batch_roundtrip}" roundtrip $<TARGET_FILE:zor_batch> ${model}
                   ${CMAKE_CURRENT_BINARY_DIR}/batch/${n}_evaluated
                   "EVALUATION IS COMPLETED|Production cannot be achieved" --evaluate)
endforeach()

add_test(NAME batch_missing_input
         COMMAND zor_batch ${CMAKE_CURRENT_BINARY_DIR}/batch/no_such_model.txt
                 ${CMAKE_CURRENT_BINARY_DIR}/batch/unused.txt)
set_tests_properties(batch_missing_input PROPERTIES WILL_FAIL TRUE)

# The binary layout: an evaluated model written in binary, read and written again, gives the same
# bytes the second time, and what it holds (inputs and results) saves as the same text as the
# model it came from. The binary layout carries no dates, so the dates line is left out.
set(zor_batch_binary_roundtrip [=[
set -e
batch="$1"; model="$2"; dir="$3"
rm -rf "$dir"; mkdir -p "$dir"
"$batch" --evaluate --encoding 20 "$model" "$dir/first.ZOR" 2>/dev/null
"$batch" --evaluate --content 33 "$model" "$dir/direct.txt" 2>/dev/null
"$batch" --load-encoding 20 --encoding 20 "$dir/first.ZOR" "$dir/second.ZOR" 2>"$dir/second.err"
"$batch" --load-encoding 20 --encoding 20 "$dir/second.ZOR" "$dir/third.ZOR" 2>"$dir/third.err"
cmp "$dir/second.ZOR" "$dir/third.ZOR"
"$batch" --load-encoding 20 --content 33 "$dir/first.ZOR" "$dir/from_binary.txt" 2>/dev/null
datesless() { grep -v -E '[0-9]+/[0-9]+/[0-9]{4}' "$1"; }
datesless "$dir/direct.txt" > "$dir/direct.nodates"
datesless "$dir/from_binary.txt" > "$dir/from_binary.nodates"
cmp "$dir/direct.nodates" "$dir/from_binary.nodates"
if [ -s "$dir/second.err" ] || [ -s "$dir/third.err" ]; then exit 1; fi
]=])
foreach(model ${zor_golden_models})
  get_filename_component(n ${model} NAME_WE)
  add_test(NAME batch_binary_roundtrip_${n}
           COMMAND sh -c "${zor_batch_binary_roundtrip}" roundtrip $<TARGET_FILE:zor_batch>
                   ${model} ${CMAKE_CURRENT_BINARY_DIR}/batch/${n}_binary)
endforeach()

# Values the model readers refuse, in a model's WHATIF section: each is dropped with its message,
# the case keeps its other change, and zor_batch says so by its exit status.
set(zor_batch_whatif_ranges [=[
batch="$1"; model="$2"; dir="$3"
rm -rf "$dir"; mkdir -p "$dir"; cd "$dir" || exit 1
last=$(grep -a -n '^ DONE $' "$model" | tail -1 | cut -d: -f1)
{
  head -n $((last - 1)) "$model"
  printf ' WHATIF  SECTION  \n *  \n WHAT_IF \n "BIG" \n "values out of range" \n'
  printf '"PUMP" "DEMAND" "" "-400" "" 2 "" 0\n'
  printf '"MACHINIST" "NUMBER IN GROUP" "" "0" "" 0 "" 0\n'
  printf '"MAX. EQUIP" "UTILIZATION %%" "" "300" "" 8 "" 0\n'
  printf '"PUMP" "LOT SIZE" "" "5" "" 2 "" 0\n'
  printf ' DONE \n DONE \n DONE \n'
} > in.txt
if "$batch" in.txt out.txt 2> err.txt; then echo "zor_batch succeeded"; exit 1; fi
cat err.txt
[ "$(grep -c '^WHAT-IF ERROR: \\n Case BIG' err.txt)" = 3 ] || exit 1
grep -q 'PART PUMP: \\n DEMAND -400 is out of range' err.txt || exit 1
grep -q '"LOT SIZE' out.txt || exit 1
if grep -q -- '-400' out.txt; then exit 1; fi
rm -f *.TMP
]=])
add_test(NAME batch_whatif_values_out_of_range
         COMMAND sh -c "${zor_batch_whatif_ranges}" whatif_ranges $<TARGET_FILE:zor_batch>
                 ${CMAKE_CURRENT_SOURCE_DIR}/golden/small_plant.txt
                 ${CMAKE_CURRENT_BINARY_DIR}/batch/whatif_ranges)

# A run whose results are not numbers (a lot size of 1e20 here) is no success.
set(zor_batch_unusable_results [=[
batch="$1"; model="$2"; dir="$3"
rm -rf "$dir"; mkdir -p "$dir"; cd "$dir" || exit 1
sed 's/^"PUMP               "    100.0        10.0 /"PUMP               "    100.0        1e20 /' \
  "$model" > in.txt
if "$batch" --evaluate in.txt out.txt 2> err.txt; then echo "zor_batch succeeded"; exit 1; fi
cat err.txt
grep -q 'cannot be used: \\n .* is not a finite number' err.txt || exit 1
if grep -q 'PRODUCTION WAS ACHIEVED' err.txt; then exit 1; fi
]=])
add_test(NAME batch_unusable_results_fail
         COMMAND sh -c "${zor_batch_unusable_results}" unusable $<TARGET_FILE:zor_batch>
                 ${CMAKE_CURRENT_SOURCE_DIR}/golden/small_plant.txt
                 ${CMAKE_CURRENT_BINARY_DIR}/batch/unusable)

# Refused input fails the batch, with the message on standard error: a record named DONE (the
# record is dropped, the rest read) and a number beyond the float range.
set(zor_batch_refused_input [=[
batch="$1"; model="$2"; dir="$3"
rm -rf "$dir"; mkdir -p "$dir"; cd "$dir" || exit 1
sed 's/^"MACHINIST          "        3 /"DONE"        3 /' "$model" > done.txt
if "$batch" done.txt out.txt 2> err.txt; then echo "a DONE record was taken"; exit 1; fi
grep -q '^READING ERROR' err.txt || { cat err.txt; exit 1; }
sed 's/^"MACHINIST          "        3 /"MACHINIST          "        1E39 /' "$model" > huge.txt
if "$batch" huge.txt out.txt 2> err.txt; then echo "1E39 was taken"; exit 1; fi
grep -q 'suspended Reading' err.txt || { cat err.txt; exit 1; }
exit 0
]=])
add_test(NAME batch_refused_input_fails
         COMMAND sh -c "${zor_batch_refused_input}" refused $<TARGET_FILE:zor_batch>
                 ${CMAKE_CURRENT_SOURCE_DIR}/golden/small_plant.txt
                 ${CMAKE_CURRENT_BINARY_DIR}/batch/refused)
