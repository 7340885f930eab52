function(reelhaven_set_warnings target)
  target_compile_options(${target} INTERFACE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wimplicit-fallthrough
    # Optimised builds report false null dereferences inside nlohmann's
    # headers; the unoptimised test build keeps the check.
    $<$<CONFIG:Debug>:-Wnull-dereference>)
  if(REELHAVEN_WERROR)
    target_compile_options(${target} INTERFACE -Werror)
  endif()
endfunction()
