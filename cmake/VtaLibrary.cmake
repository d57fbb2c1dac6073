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
# One QTest executable, registered with ctest as one run of it (see the two below).
function(vta_add_qtest name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
    vta_add_qtest_executable(${name} SOURCES ${T_SOURCES} LIBS ${T_LIBS})
    vta_add_qtest_run(${name} EXECUTABLE ${name} LABELS ${T_LABELS} TIMEOUT ${T_TIMEOUT}
                      ENVIRONMENT ${T_ENVIRONMENT})
endfunction()

# vta_add_qtest_executable(<target> SOURCES ... [LIBS ...])
# A QTest executable that vta_add_qtest_run registers, once or once per engine.
function(vta_add_qtest_executable target)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${T_SOURCES})
    target_link_libraries(${target} PRIVATE Qt6::Test ${T_LIBS})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endfunction()

# vta_add_qtest_run(<name> EXECUTABLE <target> [LABELS ...] [ENVIRONMENT ...] [TIMEOUT s])
# One ctest run of a QTest executable. Every test runs on the offscreen platform so that
# widgets can be created without a display. A run labelled `postgres` needs the private
# PostgreSQL servers that the test run starts (see tests/CMakeLists.txt) and is told so
# by VTA_TEST_ENGINE=postgres: one executable serves the SQLite run of a test and its
# PostgreSQL run (tests/common/EngineOfRun.h), built once.
function(vta_add_qtest_run name)
    cmake_parse_arguments(T "" "EXECUTABLE;TIMEOUT" "LABELS;ENVIRONMENT" ${ARGN})
    add_test(NAME ${name} COMMAND ${T_EXECUTABLE})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set(environment QT_QPA_PLATFORM=offscreen VTA_PGTEST_POOL=${VTA_PGTEST_STATE} ${T_ENVIRONMENT})
    if("postgres" IN_LIST T_LABELS)
        list(APPEND environment VTA_TEST_ENGINE=postgres)
    endif()
    set_tests_properties(${name} PROPERTIES
        LABELS "${T_LABELS}"
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "${environment}")
    if("postgres" IN_LIST T_LABELS)
        # The longest of the run: started first, so that a first run (no times of an
        # earlier one) does not leave them for the end.
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED vta_pgserver COST 60)
    endif()
endfunction()
