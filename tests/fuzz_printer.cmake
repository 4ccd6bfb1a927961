# The printer files fuzz target: seeded mutations of the shipped print.pdb and print.ini through
# the printer database and settings readers and the start-up load (bounded in inputs and time).
add_executable(fuzz_printer ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/fuzz_printer.cpp)
target_link_libraries(fuzz_printer PRIVATE zor_results)

add_test(NAME fuzz_printer
         COMMAND fuzz_printer --seconds 15 --iterations 20000 --seed 1993
                 --work ${CMAKE_CURRENT_BINARY_DIR}
                 ${CMAKE_SOURCE_DIR}/results/print/print.pdb ${CMAKE_SOURCE_DIR}/results/print/print.ini)
set_tests_properties(fuzz_printer PROPERTIES TIMEOUT 120)
