# One static library per folder: every .cpp and .h in the folder (not below it).
# The Qt headers are precompiled once and shared by every target that reuses them.
add_library(pos_pch INTERFACE)
target_link_libraries(pos_pch INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::Network Qt6::PrintSupport)

add_library(pos_pch_host STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_host.cpp)
target_link_libraries(pos_pch_host PUBLIC pos_pch)
# Only the headers nearly every file uses: a whole-module header would make a precompiled
# header of hundreds of megabytes that every compile has to map.
target_precompile_headers(pos_pch_host PRIVATE
  <QtCore/QString>
  <QtCore/QStringList>
  <QtCore/QVariant>
  <QtCore/QDate>
  <QtCore/QDateTime>
  <QtCore/QHash>
  <QtCore/QList>
  <QtCore/QObject>
  <QtSql/QSqlDatabase>
  <QtSql/QSqlQuery>
  <functional>
  <memory>
  <optional>
  <string>
  <vector>)

function(pos_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC pos_pch ${ARG_DEPENDS})
  target_precompile_headers(${name} REUSE_FROM pos_pch_host)
endfunction()

# One GoogleTest executable per folder of tests/, registered with CTest.
function(pos_test name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${_src})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} pos_testsupport GTest::gtest Qt6::Test)
  target_precompile_headers(${name} REUSE_FROM pos_pch_host)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
