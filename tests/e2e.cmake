# End-to-end tests: the real program driven in a terminal multiplexer (skipped without tmux).
file(GLOB e2e_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/e2e/*.sh)
list(FILTER e2e_scripts EXCLUDE REGEX "/lib\\.sh$") # the helpers the scripts source
foreach(script ${e2e_scripts})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME e2e_${name} COMMAND bash ${script} $<TARGET_FILE:zor>)
  set_tests_properties(e2e_${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endforeach()
