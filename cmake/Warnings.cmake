function(reelhaven_set_warnings target)
  target_compile_options(${target} INTERFACE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wimplicit-fallthrough -Wsuggest-override -Wmissing-declarations
    # Optimised builds report false null dereferences inside nlohmann's
    # headers; the unoptimised test build keeps the check.
    $<$<CONFIG:Debug>:-Wnull-dereference>)
  # GCC-only checks; clang (the fuzz preset) does not know them.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} INTERFACE -Wduplicated-cond
      -Wduplicated-branches -Wlogical-op)
  endif()
  if(REELHAVEN_WERROR)
    target_compile_options(${target} INTERFACE -Werror)
  endif()
endfunction()
