# Test helpers: every test program is registered with CTest; window tests run offscreen.
#
# No test sees this machine's printers: CUPS_SERVER names a scheduler socket that does not exist (the CUPS
# library then finds no printer, whatever this machine has set up) and PRINTER and LPDEST, which would name a
# default, are unset. A test that prints on a real queue says PRINTERS: it makes the queue it needs on this
# machine's scheduler and removes it again.
set(QEL_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8")
set(QEL_NO_PRINTERS "CUPS_SERVER=set:${CMAKE_BINARY_DIR}/no-cups-scheduler/cups.sock;PRINTER=unset:;LPDEST=unset:")

function(qel_register_test name printers)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${QEL_TEST_ENVIRONMENT}")
  if(NOT printers)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION "${QEL_NO_PRINTERS}")
  endif()
endfunction()

function(qel_add_gtest name)
  cmake_parse_arguments(ARG "PRINTERS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  qel_register_test(${name} "${ARG_PRINTERS}")
endfunction()

# Tests that paint or drive windows: an application object of their own, offscreen.
function(qel_add_gui_gtest name)
  cmake_parse_arguments(ARG "PRINTERS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} qel_gui_test_main Qt6::Widgets GTest::gtest)
  qel_register_test(${name} "${ARG_PRINTERS}")
endfunction()

# Tests that need a real X display of their own (tests/support/XSession.h): one program, registered once for each
# group of its cases (a gtest suite) that needs the same programs on the display, so that each group is reported
# skipped, with its reason, where they are missing. They run alone: the input method and the display answer within
# the short waits the cases allow only on a machine that no other test keeps busy.
function(qel_add_x11_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;GROUPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/x11_main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} qel_test_x11 Qt6::Widgets GTest::gtest)
  foreach(group ${ARG_GROUPS})
    add_test(NAME ${name}_${group} COMMAND ${name} --gtest_filter=${group}.*)
    set_tests_properties(${name}_${group} PROPERTIES ENVIRONMENT "${QEL_TEST_ENVIRONMENT}" ENVIRONMENT_MODIFICATION "${QEL_NO_PRINTERS}"
                         LABELS x11 RUN_SERIAL TRUE TIMEOUT 120 SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  endforeach()
endfunction()
