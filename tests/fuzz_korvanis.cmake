# The Korvanis II reader fuzz target: seeded mutations of a valid Korvanis II file and random
# bytes through the reader, and what the reader keeps through the writer; bounded by time and by
# count.
add_executable(fuzz_korvanis ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/fuzz_korvanis.cpp)
target_link_libraries(fuzz_korvanis PRIVATE zor_core)
add_test(NAME fuzz_korvanis
         COMMAND fuzz_korvanis --seconds 15 --iterations 20000 --seed 1993
                 --work ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(fuzz_korvanis PROPERTIES TIMEOUT 120)
