# Seeded random mutations of binary model files against the binary reader (bounded in files and
# in time, so that it fits the normal test run and the sanitizer build alike).
add_executable(fuzz_binary ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/fuzz_binary.cpp)
target_link_libraries(fuzz_binary PRIVATE zor_core)
add_test(NAME fuzz_binary COMMAND fuzz_binary --seed 1993 --iterations 20000 --seconds 15)
set_tests_properties(fuzz_binary PROPERTIES TIMEOUT 120)
