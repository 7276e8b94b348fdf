# Run by CPack on the files it is about to pack: compresses each manual page as Debian
# wants it (gzip -9n: the same bytes on every build).
# The pages of each language (share/man/de/man1) as well as the English ones.
file(GLOB_RECURSE _pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.[1-9]")
list(FILTER _pages INCLUDE REGEX "/share/man/([a-z][a-z_A-Z]*/)?man[1-9]/")
foreach(_page IN LISTS _pages)
  execute_process(COMMAND gzip -9nf ${_page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
