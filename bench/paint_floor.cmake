# The paint floor program (bench/paint_floor.cpp), for the benchmark and for
# the test that it draws what the program draws; included by both.
if(NOT TARGET kt_paint_floor)
  add_executable(kt_paint_floor ${CMAKE_SOURCE_DIR}/bench/paint_floor.cpp
    ${CMAKE_SOURCE_DIR}/bench/screen_image.cpp)
  target_include_directories(kt_paint_floor PRIVATE ${CMAKE_SOURCE_DIR}/bench ${CURSES_INCLUDE_DIRS})
  target_link_libraries(kt_paint_floor PRIVATE ${CURSES_LIBRARIES})
endif()
