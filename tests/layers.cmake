# The layer order of the project's includes: the checker over the source tree, and its own tests
# on small trees made for them.
add_library(zor_layer_rules STATIC ${CMAKE_CURRENT_SOURCE_DIR}/layers/layer_rules.cpp)
add_executable(layer_check ${CMAKE_CURRENT_SOURCE_DIR}/layers/layer_check_main.cpp)
target_link_libraries(layer_check PRIVATE zor_layer_rules)
add_test(NAME layer_order COMMAND layer_check ${PROJECT_SOURCE_DIR}
                                  ${CMAKE_CURRENT_SOURCE_DIR}/layers/pending.txt)

add_executable(test_layers ${CMAKE_CURRENT_SOURCE_DIR}/layers/layer_rules_test.cpp)
target_link_libraries(test_layers PRIVATE zor_layer_rules GTest::gtest GTest::gtest_main)
target_compile_definitions(test_layers PRIVATE ZOR_LAYER_CHECK="$<TARGET_FILE:layer_check>")
add_dependencies(test_layers layer_check)
gtest_discover_tests(test_layers DISCOVERY_TIMEOUT 60)
