# The reader fuzz target: seeded mutations of the golden model files and random bytes through the
# record tokenizer and the text model reader, bounded by time and by count.
add_executable(fuzz_reader ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/fuzz_reader.cpp)
target_link_libraries(fuzz_reader PRIVATE zor_core)

file(GLOB zor_fuzz_seeds CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/golden/*.txt
     ${CMAKE_CURRENT_SOURCE_DIR}/golden/*.TXT)
add_test(NAME fuzz_reader
         COMMAND fuzz_reader --seconds 20 --iterations 20000 --seed 1993
                 --work ${CMAKE_CURRENT_BINARY_DIR} ${zor_fuzz_seeds})
set_tests_properties(fuzz_reader PROPERTIES TIMEOUT 120)
