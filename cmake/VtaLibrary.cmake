# Helpers shared by every folder of the tree.

# Adds the CMakeLists of each listed sub-folder that has one, so a folder can stay
# empty until the work that fills it lands.
function(vta_add_existing_subdirectories)
    foreach(sub IN LISTS ARGN)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/CMakeLists.txt)
            add_subdirectory(${sub})
        endif()
    endforeach()
endfunction()

# vta_add_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One static library per folder; headers are included by their path below src/.
function(vta_add_library name)
    cmake_parse_arguments(L "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} STATIC ${L_SOURCES})
    target_include_directories(${name} PUBLIC ${VTA_SOURCE_ROOT})
    target_link_libraries(${name} PUBLIC ${L_PUBLIC_LIBS} PRIVATE ${L_PRIVATE_LIBS})
endfunction()

# vta_add_qtest(<name> SOURCES ... [LIBS ...] [LABELS ...] [ENVIRONMENT ...] [TIMEOUT s])
# One QTest executable, registered with ctest. Every test runs on the offscreen
# platform so that widgets can be created without a display. A test labelled
# `postgres` needs the private PostgreSQL server that the test run starts (see
# tests/CMakeLists.txt); it finds it through the file named by VTA_PGTEST_ENV.
function(vta_add_qtest name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    add_test(NAME ${name} COMMAND ${name})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES
        LABELS "${T_LABELS}"
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VTA_PGTEST_ENV=${VTA_PGTEST_STATE}/server.env;${T_ENVIRONMENT}")
    if("postgres" IN_LIST T_LABELS)
        # Most of them take turns on the demo company: started first, so that a first run
        # (no times of an earlier one) does not leave that queue for the end.
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED vta_pgserver COST 60)
    endif()
endfunction()
