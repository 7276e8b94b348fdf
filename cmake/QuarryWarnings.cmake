# Strict warnings for the project's own targets; system headers (Qt, GoogleTest)
# come in through -isystem and are not affected. -Wnull-dereference is left out:
# g++ 12 reports it inside inlined libstdc++ stream code that is correct.
add_compile_options(
  -Wall -Wextra -Wpedantic -Wold-style-cast -Wshadow -Wnon-virtual-dtor
  -Wcast-align -Wunused -Woverloaded-virtual -Wformat=2
  -Wimplicit-fallthrough)
if(QUARRY_WERROR)
  add_compile_options(-Werror)
endif()

if(QUARRY_SANITIZE)
  string(REPLACE "," ";" _quarry_sanitizers "${QUARRY_SANITIZE}")
  foreach(_s IN LISTS _quarry_sanitizers)
    add_compile_options(-fsanitize=${_s})
    add_link_options(-fsanitize=${_s})
  endforeach()
  add_compile_options(-fno-omit-frame-pointer -fno-sanitize-recover=all)
endif()
