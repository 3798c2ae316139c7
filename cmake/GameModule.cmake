# One static library per source folder; files dropped into the folder are
# picked up on the next build.
# SLOTS: the module fills screen-table or loader slots (GAME_SCREEN,
# GAME_LOADER_WORK) from objects nothing else names; game_all then carries
# its objects whole so those lines run in the program.
function(game_module name)
  cmake_parse_arguments(M "SLOTS" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(srcs)
    add_library(game_${name} STATIC ${srcs})
    target_include_directories(game_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(game_${name} PUBLIC ${M_DEPS})
    if(M_SLOTS)
      set_property(GLOBAL APPEND PROPERTY GAME_SLOT_MODULES game_${name})
    endif()
  else()
    add_library(game_${name} INTERFACE)
    target_include_directories(game_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(game_${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# A test binary per test folder: tests/<name>/*.cpp -> test_<name>.
# THREADS names the test suites (gtest filter patterns, "*" for all) that
# start threads; their tests carry the ctest label "threads", which the
# ThreadSanitizer build runs (ctest -L threads). LABELS are more ctest
# labels for every test of the folder (so it can run apart: ctest -L NAME).
# PLAIN_NAMES: a value-parameterised test is named by its name generator
# alone, without the printed value.
function(game_test_folder name)
  cmake_parse_arguments(T "PLAIN_NAMES" "" "DEPS;THREADS;LABELS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${T_DEPS} test_support test_main GTest::gtest GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
      GAME_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
  set(names "")
  if(T_PLAIN_NAMES)
    set(names NO_PRETTY_VALUES)
  endif()
  # More labels are added once the tests are discovered (a list does not
  # pass through the discovery's properties): a script run after its own.
  if(T_LABELS)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_labels.cmake)
    set(first_labels "${T_LABELS}")
    if(T_THREADS)
      set(first_labels "threads;${T_LABELS}")
    endif()
    file(WRITE ${script}
         "foreach(t IN LISTS test_${name}_TESTS)\n"
         "  set_tests_properties(\"\${t}\" PROPERTIES LABELS \"${first_labels}\")\n"
         "endforeach()\n"
         "foreach(t IN LISTS test_${name}_UNTHREADED)\n"
         "  set_tests_properties(\"\${t}\" PROPERTIES LABELS \"${T_LABELS}\")\n"
         "endforeach()\n")
  endif()
  if(NOT T_THREADS)
    gtest_discover_tests(test_${name} ${names}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 120)
    if(T_LABELS)
      set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
    endif()
    return()
  endif()
  set(suites "")
  foreach(s ${T_THREADS})
    if(s STREQUAL "*")
      list(APPEND suites "*")
    else()
      list(APPEND suites "${s}.*")
    endif()
  endforeach()
  list(JOIN suites ":" threaded)
  # The same binary is listed twice, split by the filter, so every test is
  # listed once, with or without the label.
  gtest_discover_tests(test_${name} ${names}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_TIMEOUT 60
      TEST_FILTER "${threaded}"
      PROPERTIES TIMEOUT 120 LABELS threads)
  if(NOT threaded STREQUAL "*")
    gtest_discover_tests(test_${name} ${names}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        DISCOVERY_TIMEOUT 60
        TEST_FILTER "-${threaded}"
        TEST_LIST test_${name}_UNTHREADED
        PROPERTIES TIMEOUT 120)
  endif()
  if(T_LABELS)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  endif()
endfunction()
