# The module ZOR4Morvat.arx, built from app/, host/, divide/, watch/ and resources/, and the
# same sources as an object library for tests that call its internal functions.
file(GLOB MODULE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/host/*.cpp ${CMAKE_SOURCE_DIR}/divide/*.cpp
  ${CMAKE_SOURCE_DIR}/watch/*.cpp ${CMAKE_SOURCE_DIR}/resources/*.cpp)

add_library(zor4morvat_objects OBJECT ${MODULE_SOURCES})
target_include_directories(zor4morvat_objects PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/cadhost/include)
target_compile_options(zor4morvat_objects PRIVATE ${PROJECT_WARNINGS} -fvisibility=hidden -fvisibility-inlines-hidden)

add_library(ZOR4Morvat MODULE $<TARGET_OBJECTS:zor4morvat_objects>)
set_target_properties(ZOR4Morvat PROPERTIES PREFIX "" SUFFIX ".arx" OUTPUT_NAME ZOR4Morvat)
target_link_libraries(ZOR4Morvat PRIVATE cadhost)
target_link_options(ZOR4Morvat PRIVATE -Wl,--no-undefined)

# The settings file ships beside the built module.
add_custom_command(TARGET ZOR4Morvat POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/resources/ZOR4Morvat.ini
          $<TARGET_FILE_DIR:ZOR4Morvat>/ZOR4Morvat.ini)
