# brivant_add_test(NAME SOURCES ... LIBS ... [ENV ...]): one GoogleTest executable
# per module, registered with CTest as one test. Running the cases of one
# executable in one process pays for CoolProp's start (several seconds: it loads
# its whole fluid library) once, not once per case.
find_package(GTest REQUIRED)

function(brivant_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  if(ARG_ENV)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENV}")
  endif()
endfunction()
