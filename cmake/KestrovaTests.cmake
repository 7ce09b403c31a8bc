# kestrova_test(NAME [NO_MAIN] [SOURCES ...] [LIBS ...] [PROPERTIES ...])
# One GoogleTest executable for a subsystem or layer. Without SOURCES it takes every .cpp
# of the calling directory, so a suite grows by adding files.
include(GoogleTest)

function(kestrova_test name)
    cmake_parse_arguments(KT "NO_MAIN" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
    if(NOT KT_SOURCES)
        file(GLOB KT_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    endif()
    add_executable(${name} ${KT_SOURCES})
    target_link_libraries(${name} PRIVATE kestrova_test_support ${KT_LIBS} GTest::gtest GTest::gmock)
    if(NOT KT_NO_MAIN)
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    target_compile_definitions(${name} PRIVATE
        KESTROVA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        KESTROVA_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
    gtest_discover_tests(${name}
        WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
        DISCOVERY_TIMEOUT 60
        NO_PRETTY_VALUES
        PROPERTIES ${KT_PROPERTIES})
endfunction()
