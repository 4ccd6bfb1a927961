# cmake -DSRC=file -DDST=file -P copy_if_missing.cmake: a file the user may have changed since is
# left as it is.
if(NOT EXISTS "${DST}")
  configure_file("${SRC}" "${DST}" COPYONLY)
endif()
