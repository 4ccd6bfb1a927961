# Seeded random mutations of what-if case files, binary what-if blocks and WHATIF text sections
# against their readers (bounded in files and in time, for the normal and the sanitizer build).
add_executable(fuzz_whatif ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/fuzz_whatif.cpp)
target_link_libraries(fuzz_whatif PRIVATE zor_core)
add_test(NAME fuzz_whatif COMMAND fuzz_whatif --seed 1993 --iterations 20000 --seconds 15)
set_tests_properties(fuzz_whatif PROPERTIES TIMEOUT 120)
