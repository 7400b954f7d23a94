# Read by ctest once every test is known: each test named in costs.txt takes its seconds as
# its COST. A name no test of the build has is passed over.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/costs.txt" _pos_costs REGEX "^[0-9]")
foreach(_pos_cost IN LISTS _pos_costs)
  string(REGEX MATCH "^([0-9.]+) +(.+)$" _pos_matched "${_pos_cost}")
  set_tests_properties("${CMAKE_MATCH_2}" PROPERTIES COST ${CMAKE_MATCH_1})
endforeach()
