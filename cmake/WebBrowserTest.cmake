# The browser build's test in headless Chromium (tests/web/browser_test.mjs):
# registered where Chromium and node are installed; it plays the web folder
# scripts/web built (scripts/test builds it first) and is skipped, exit code
# 77, when there is none.
find_program(REELHAVEN_CHROMIUM chromium)
find_program(REELHAVEN_NODE node)
if(REELHAVEN_CHROMIUM AND REELHAVEN_NODE)
  add_test(NAME web_browser
    COMMAND ${REELHAVEN_NODE} ${CMAKE_SOURCE_DIR}/tests/web/browser_test.mjs
            --site ${CMAKE_SOURCE_DIR}/build/web/site --chromium ${REELHAVEN_CHROMIUM}
            --out ${CMAKE_BINARY_DIR}/web-test)
  # Alone, so that its frame times are the browser's and not the other
  # tests' load.
  set_tests_properties(web_browser PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE)
endif()
