# Every folder with code is a static library of its own. A library publishes only its own
# folder: build/include/<target>/<folder> links to the source folder, so "pos/core/x.h" is
# found by the targets that link pos_core and by no other. What a library may use is
# checked by tests/layering (includes) and by the absence of Qt Widgets in every core.

# Precompiled headers: one host for the cores (Qt Core and Sql), one for the widget
# libraries, one for the tests. Only headers nearly every file uses: a whole-module header
# would make a precompiled header of hundreds of megabytes that every compile maps.
set(POS_CORE_PCH_HEADERS
  <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDate>
  <QtCore/QDateTime> <QtCore/QHash> <QtCore/QList> <QtCore/QObject>
  <QtSql/QSqlDatabase> <QtSql/QSqlQuery>
  <functional> <memory> <optional> <string> <vector>)
set(POS_WIDGET_PCH_HEADERS ${POS_CORE_PCH_HEADERS}
  <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel> <QtWidgets/QLayout>
  <QtGui/QKeyEvent>)

add_library(pos_pch_core STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_host.cpp)
target_link_libraries(pos_pch_core PUBLIC Qt6::Core Qt6::Gui Qt6::Sql)
target_precompile_headers(pos_pch_core PRIVATE ${POS_CORE_PCH_HEADERS})

add_library(pos_pch_widgets STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_host.cpp)
target_link_libraries(pos_pch_widgets PUBLIC Qt6::Core Qt6::Gui Qt6::Sql Qt6::Widgets)
target_precompile_headers(pos_pch_widgets PRIVATE ${POS_WIDGET_PCH_HEADERS})

# Unity builds in batches: most of the build's time is the same Qt headers parsed, their
# templates instantiated and their inline functions compiled again for every unit, and
# loading a precompiled header alone takes a second per unit. Batches of 16 instead of 8
# compile a quarter faster in the folders of many files and the whole build a tenth
# faster cold; an edited file recompiles up to 15 others with it.
set(POS_UNITY_BATCH 16)

function(pos_publish_headers target)
  file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(_root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(_parent ${_root}/${_rel} DIRECTORY)
  file(MAKE_DIRECTORY ${_parent})
  if(NOT EXISTS ${_root}/${_rel})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${_root}/${_rel} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${_root})
endfunction()

function(pos_use_pch target)
  get_target_property(_widgets ${target} POS_WIDGETS)
  if(_widgets)
    target_precompile_headers(${target} REUSE_FROM pos_pch_widgets)
  else()
    target_precompile_headers(${target} REUSE_FROM pos_pch_core)
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                        UNITY_BUILD_BATCH_SIZE ${POS_UNITY_BATCH})
endfunction()

# pos_library(name [WIDGETS] [DEPENDS public...] [PRIVATE private...])
# A core library links Qt Core, Gui and Sql; WIDGETS marks a library of screens.
function(pos_library name)
  cmake_parse_arguments(ARG "WIDGETS" "" "DEPENDS;PRIVATE" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    # A folder laid out before its first file: its users link it already.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(${name} STATIC ${_src})
  pos_publish_headers(${name})
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Sql ${ARG_DEPENDS}
                        PRIVATE ${ARG_PRIVATE})
  if(ARG_WIDGETS)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
    set_target_properties(${name} PROPERTIES POS_WIDGETS ON)
  endif()
  pos_use_pch(${name})
endfunction()

# Test programs compile without debug information and without optimisation: a batch of
# tests takes 70% of the compiler's time at -O0 that it takes at -O1. What a test spends its
# time in is the libraries' code and the tests' helpers (tests/support), which keep the
# build type's flags.
set(POS_TEST_COMPILE_OPTIONS -O0 -g0)

# One GoogleTest executable per folder of tests/, registered with CTest; tests/costs ranks
# its tests for ctest.
function(pos_test name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;SOURCES" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${_src} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} pos_testsupport GTest::gtest Qt6::Test)
  # A test program on the whole application may load the sample company.
  if("pos_app" IN_LIST ARG_DEPENDS)
    target_link_libraries(${name} PRIVATE pos_testsupport_sample)
  endif()
  target_precompile_headers(${name} REUSE_FROM pos_pch_tests)
  target_compile_options(${name} PRIVATE ${POS_TEST_COMPILE_OPTIONS})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                        UNITY_BUILD_BATCH_SIZE ${POS_UNITY_BATCH})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# moc runs only for the targets whose files declare Q_OBJECT, Q_GADGET or Q_NAMESPACE:
# every other target would still run moc's scan and compile an empty unit of its output
# with the precompiled header. Decided when CMake configures, which scripts/build.sh does
# on every build; a folder's first Q_OBJECT otherwise needs CMake run again.
function(pos_automoc_where_needed dir)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_target IN LISTS _targets)
    get_target_property(_type ${_target} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY" OR _type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(_sources ${_target} SOURCES)
    get_target_property(_source_dir ${_target} SOURCE_DIR)
    set(_needed OFF)
    foreach(_source IN LISTS _sources)
      if(NOT IS_ABSOLUTE ${_source})
        set(_source ${_source_dir}/${_source})
      endif()
      # moc also reads the header of a source's own name beside it.
      get_filename_component(_header ${_source} NAME_WLE)
      get_filename_component(_folder ${_source} DIRECTORY)
      foreach(_file ${_source} ${_folder}/${_header}.h)
        if(EXISTS ${_file})
          file(STRINGS ${_file} _declares REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
          if(_declares)
            set(_needed ON)
            break()
          endif()
        endif()
      endforeach()
      if(_needed)
        break()
      endif()
    endforeach()
    if(NOT _needed)
      set_target_properties(${_target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
  get_property(_folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_folder IN LISTS _folders)
    pos_automoc_where_needed(${_folder})
  endforeach()
endfunction()
