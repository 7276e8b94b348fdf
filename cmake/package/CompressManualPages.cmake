# Run by CPack on the files it is about to pack: compresses each manual page as Debian
# wants it (gzip -9n: the same bytes on every build).
file(GLOB_RECURSE _pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man*/*.[1-9]")
foreach(_page IN LISTS _pages)
  execute_process(COMMAND gzip -9nf ${_page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
